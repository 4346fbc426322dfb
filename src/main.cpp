/*
 * Hands the whole command line to App::Main and returns its status.
 */
#include "engine/app/app.h"

int main(int argc, char** argv) { return engine::App::Main(argc, argv); }
