#include "dayview/ui/calendar_app.h"

int main(int argc, char** argv) { return kalvora::CalendarApp::Run(argc, argv); }
