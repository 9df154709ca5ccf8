// Pellomar's entry point.
#include "platform/program/program.h"

int main(int argc, char** argv) { return pellomar::runProgram(argc, argv, pellomar::ProgramHooks{}); }
