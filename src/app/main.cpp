#include "app/placeholder_ui.h"

int main(int argc, char** argv) { return kalvora::RunPlaceholder(argc, argv); }
