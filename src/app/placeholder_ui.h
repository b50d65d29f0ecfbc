#pragma once

namespace kalvora {
// Stands in for the main window until it exists.
int RunPlaceholder(int argc, char** argv);
}
