#include "survey32/app.h"

int main(int argc, char** argv) {
    return survey32::run(argc, argv);
}
