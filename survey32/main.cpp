#include "platform/runtime/version_option.h"
#include "survey32/app.h"

int main(int argc, char** argv) {
    if (platform::printVersionIfAsked(argc, argv, "survey32")) {
        return 0;
    }
    return survey32::run(argc, argv);
}
