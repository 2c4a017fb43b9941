/*
 * Runs the plugin as a process, exiting with RunPluginProgram's result: 2 on a wrong argument
 * count.
 */
#include "ui/plugin_program.h"

int main(int argc, char** argv) { return tovalune::RunPluginProgram(argc, argv); }
