// The JSON event sender (no back end yet).
#include "services/AppLogEvent.h"

void AppLogEvent::Init() {}
