/*
 * Hands the command line to RunWindowProgram and returns its result as the exit code.
 */
#include "ui/window_program.h"

int main(int argc, char** argv) { return tovalune::RunWindowProgram(argc, argv); }
