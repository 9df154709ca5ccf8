// Pellomar's entry point.
#include "platform/base/log.h"

int main(int argc, char** argv) {
    pellomar::logInfo("Pellomar starts");
    return 0;
}
