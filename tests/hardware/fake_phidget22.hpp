#pragma once
// Controls of the fake Phidget22 library (fake_phidget22.cpp). Channels are numbered in the
// order they are created, from 0 after each reset. Events reach the registered handlers on
// threads of the fake library, as the real library's do.
extern "C" {
void fake_phidget_reset();
// Every call made so far, one word each: "create#0 channel#0=1 open#0=8000 ...".
const char* fake_phidget_calls();
// Channels created and not yet freed.
int fake_phidget_live();
// The channel's open fails with this return code instead of attaching.
void fake_phidget_fail_open(int index, int code);
// The library's description of a return code; nullptr: it has none (the call fails).
void fake_phidget_describe(int code, const char* text);
// What getDeviceSerialNumber answers; a non-zero code makes it fail.
void fake_phidget_set_serial(int serial, int code);
// What getTemperature answers while the channel is attached.
void fake_phidget_set_current(int index, double celsius);
// Delivers the values as temperature changes on a library thread; returns at once.
void fake_phidget_emit(int index, const double* values, int count);
// Waits until the values of the last emit have all been delivered.
void fake_phidget_emit_wait(int index);
// Unplugs or plugs the channel back in; returns once its handler has run.
void fake_phidget_detach(int index);
void fake_phidget_attach(int index);
}
