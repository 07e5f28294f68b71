/*
 * Hands the command line to RunApp and returns its result as exit status.
 */
#include "app/App.hpp"

int main(int argc, char** argv) { return wr::RunApp(argc, argv); }
