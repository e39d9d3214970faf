/*
 * Passes the command line on; if run returns, the status is 0.
 */
#include "app/run.hpp"

int main(int argc, char** argv) { brovika::run(argc, argv); }
