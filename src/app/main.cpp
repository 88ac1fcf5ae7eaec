/*
 * Hands the command line to run_app and returns its exit status.
 */
#include "app/run_app.h"

int main(int argc, char** argv) { return ostavel::run_app(argc, argv); }
