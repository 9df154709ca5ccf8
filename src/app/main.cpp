// Pellomar's entry point: the program runs the engine, the app starts on it.
#include "app/wiring/app_start.h"
#include "platform/program/program.h"

int main(int argc, char** argv) { return pellomar::runProgram(argc, argv, pellomar::app::programHooks()); }
