// AppLogEvent: the JSON event sender of the analytics road; no back end is connected yet.
#pragma once

class AppLogEvent {
public:
    static void Init();
};
