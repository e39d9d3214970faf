// A stand-in for the Phidget22 library: the functions the connector's binding loads, with the
// same C signatures, over channels the tests control (fake_phidget22.hpp).
#include "fake_phidget22.hpp"

#include <cstdint>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <thread>
#include <vector>

namespace {

using TemperatureCallback = void (*)(void*, void*, double);
using StateCallback = void (*)(void*, void*);

// What a handle points to: the void* that the functions below hand out and take back is a Channel.
// Its fields are read and written under the global lock, apart from emitter, which is handled by
// the calling thread.
struct Channel {
    int index = 0;
    // Kept apart from attached because unplugging clears only attached: a detached channel still
    // counts as open and can be attached again.
    bool open = false;
    bool attached = false;
    // Empty until a test sets it; getTemperature then answers kNotAttached even on an attached
    // channel.
    std::optional<double> current;
    TemperatureCallback on_temperature = nullptr;
    void* temperature_context = nullptr;
    StateCallback on_attach = nullptr;
    void* attach_context = nullptr;
    StateCallback on_detach = nullptr;
    void* detach_context = nullptr;
    // One delivery thread at a time. It has to be joined before it is assigned again or the
    // channel is deleted, as std::thread terminates the program otherwise.
    std::thread emitter;
};

// Guards the globals below and the channels' fields. It is not recursive and must be released
// before a handler runs, because a handler may call back into a library function that takes it.
std::mutex lock;
std::vector<Channel*> channels;  // by index; nullptr once freed
std::string calls;
// Backs the pointer returned by fake_phidget_calls, so later calls can extend the log without
// moving the text. The pointer holds until that function is called again.
std::string calls_copy;
std::map<int, int> open_failures;
std::map<int, std::optional<std::string>> descriptions;
int device_serial = 0;
int device_serial_code = 0;
int live = 0;

constexpr int kInvalidArg = 4;
constexpr int kNotAttached = 52;

// The caller must hold the lock. The value part is left out when there is none: "create#0", but
// "channel#0=1".
void note(const Channel* c, const char* what, std::optional<long long> value = std::nullopt) {
    if (!calls.empty()) calls += ' ';
    calls += what;
    calls += '#' + std::to_string(c->index);
    if (value) calls += '=' + std::to_string(*value);
}

// Throws std::out_of_range for an index never created since the reset, and gives nullptr for a
// freed channel. It takes the lock itself, so call it before locking.
Channel* at(int index) {
    std::lock_guard guard(lock);
    return channels.at(static_cast<std::size_t>(index));
}

// Runs a state handler on a library thread and waits for it.
void deliver_state(Channel* c, bool attached) {
    StateCallback callback;
    void* context;
    {
        // The handler and its context are copied together under the lock and called after its
        // release, so the handler is free to use the library.
        std::lock_guard guard(lock);
        c->attached = attached;
        callback = attached ? c->on_attach : c->on_detach;
        context = attached ? c->attach_context : c->detach_context;
    }
    if (callback) std::thread([=] { callback(c, context); }).join();
}

// Must not be called with the lock held: the emitter takes it for each value, and the join would
// never return.
void join_emitter(Channel* c) {
    if (c->emitter.joinable()) c->emitter.join();
}

}  // namespace

extern "C" {

// Numbering starts at 0 again because a new index is the list's size. Delete the channels first:
// deleting one later looks its index up in the emptied list.
void fake_phidget_reset() {
    std::lock_guard guard(lock);
    channels.clear();
    calls.clear();
    open_failures.clear();
    descriptions.clear();
    device_serial = 0;
    device_serial_code = 0;
    live = 0;
}

const char* fake_phidget_calls() {
    std::lock_guard guard(lock);
    calls_copy = calls;
    return calls_copy.c_str();
}

int fake_phidget_live() {
    std::lock_guard guard(lock);
    return live;
}

// Keyed by number, so it can be set before the channel exists. It stays in force for repeated
// opens until the reset.
void fake_phidget_fail_open(int index, int code) {
    std::lock_guard guard(lock);
    open_failures[index] = code;
}

void fake_phidget_describe(int code, const char* text) {
    std::lock_guard guard(lock);
    descriptions[code] = text ? std::optional<std::string>(text) : std::nullopt;
}

void fake_phidget_set_serial(int serial, int code) {
    std::lock_guard guard(lock);
    device_serial = serial;
    device_serial_code = code;
}

// Changes only what getTemperature answers; no change event is sent.
void fake_phidget_set_current(int index, double celsius) {
    Channel* c = at(index);
    std::lock_guard guard(lock);
    c->current = celsius;
}

void fake_phidget_emit(int index, const double* values, int count) {
    Channel* c = at(index);
    // Waits for the previous batch first, so two emits never interleave their values. The values
    // are then copied, as the caller's array may be gone before the thread reads it.
    join_emitter(c);
    std::vector<double> queued(values, values + count);
    c->emitter = std::thread([c, queued] {
        for (double v : queued) {
            TemperatureCallback callback;
            void* context;
            {
                std::lock_guard guard(lock);
                // Checked again for each value: a close or detach in the middle of a batch drops
                // the rest of it.
                if (!c->open || !c->attached) return;
                callback = c->on_temperature;
                context = c->temperature_context;
            }
            if (callback) callback(c, context, v);
        }
    });
}

void fake_phidget_emit_wait(int index) { join_emitter(at(index)); }

void fake_phidget_detach(int index) { deliver_state(at(index), false); }
void fake_phidget_attach(int index) { deliver_state(at(index), true); }

// The library's own functions.

int PhidgetTemperatureSensor_create(void** handle) {
    std::lock_guard guard(lock);
    auto* c = new Channel;
    // The size before the push, so the first channel gets 0, the next 1.
    c->index = static_cast<int>(channels.size());
    channels.push_back(c);
    ++live;
    note(c, "create");
    *handle = c;
    return 0;
}

int PhidgetTemperatureSensor_delete(void** handle) {
    if (handle == nullptr || *handle == nullptr) return kInvalidArg;
    auto* c = static_cast<Channel*>(*handle);
    // Joined before the lock is taken, since the emitter needs the lock to finish and uses the
    // channel being freed.
    join_emitter(c);
    std::lock_guard guard(lock);
    note(c, "delete");
    // The slot is emptied but kept, so the numbers of the other channels don't shift.
    channels.at(static_cast<std::size_t>(c->index)) = nullptr;
    --live;
    delete c;
    *handle = nullptr;
    return 0;
}

int Phidget_setDeviceSerialNumber(void* h, std::int32_t serial) {
    std::lock_guard guard(lock);
    note(static_cast<Channel*>(h), "serial", serial);
    return 0;
}

int Phidget_getDeviceSerialNumber(void* h, std::int32_t* serial) {
    std::lock_guard guard(lock);
    // On failure the caller's variable is left untouched.
    if (device_serial_code != 0) return device_serial_code;
    *serial = device_serial;
    return 0;
}

int Phidget_setIsHubPortDevice(void* h, int on) {
    std::lock_guard guard(lock);
    note(static_cast<Channel*>(h), "hubdevice", on);
    return 0;
}

int Phidget_setHubPort(void* h, int port) {
    std::lock_guard guard(lock);
    note(static_cast<Channel*>(h), "hubport", port);
    return 0;
}

int Phidget_setChannel(void* h, int channel) {
    std::lock_guard guard(lock);
    note(static_cast<Channel*>(h), "channel", channel);
    return 0;
}

// A scripted failure returns with the channel neither open nor attached, and its attach handler
// doesn't run. Otherwise the channel is marked open first, and the call returns after the attach
// handler has finished. The wait time is only logged.
int Phidget_openWaitForAttachment(void* h, std::uint32_t ms) {
    auto* c = static_cast<Channel*>(h);
    {
        std::lock_guard guard(lock);
        note(c, "open", ms);
        if (auto failure = open_failures.find(c->index); failure != open_failures.end())
            return failure->second;
        c->open = true;
    }
    deliver_state(c, true);
    return 0;
}

int Phidget_getIsOpen(void* h, int* open) {
    std::lock_guard guard(lock);
    *open = static_cast<Channel*>(h)->open ? 1 : 0;
    return 0;
}

int Phidget_close(void* h) {
    auto* c = static_cast<Channel*>(h);
    {
        std::lock_guard guard(lock);
        note(c, "close");
        // A second close is logged and succeeds, but sends no detach.
        if (!c->open) return 0;
        // Cleared before the join below, so that the emitter stops at its next value instead of
        // delivering the whole batch.
        c->open = false;
    }
    // As the real library: no change events once closed, and a detach for the closed channel.
    join_emitter(c);
    // A channel already unplugged by the test has had its detach and doesn't get another.
    if (c->attached) deliver_state(c, false);
    return 0;
}

int Phidget_getErrorDescription(int code, const char** text) {
    std::lock_guard guard(lock);
    auto found = descriptions.find(code);
    // A code without an entry and one described as nullptr fail alike. A text that is found stays
    // owned by the map, so its pointer lasts until that entry is changed or the reset.
    if (found == descriptions.end() || !found->second) return kInvalidArg;
    *text = found->second->c_str();
    return 0;
}

int PhidgetTemperatureSensor_setThermocoupleType(void* h, int type) {
    std::lock_guard guard(lock);
    note(static_cast<Channel*>(h), "type", type);
    return 0;
}

int Phidget_setDataInterval(void* h, std::uint32_t ms) {
    std::lock_guard guard(lock);
    note(static_cast<Channel*>(h), "interval", ms);
    return 0;
}

int PhidgetTemperatureSensor_setOnTemperatureChangeHandler(void* h, TemperatureCallback callback,
                                                           void* context) {
    std::lock_guard guard(lock);
    auto* c = static_cast<Channel*>(h);
    // Set together with its context under one lock, so the emitter never pairs a new handler with
    // an old context. A null handler is allowed: values are then skipped.
    c->on_temperature = callback;
    c->temperature_context = context;
    return 0;
}

int Phidget_setOnAttachHandler(void* h, StateCallback callback, void* context) {
    std::lock_guard guard(lock);
    auto* c = static_cast<Channel*>(h);
    c->on_attach = callback;
    c->attach_context = context;
    return 0;
}

int Phidget_setOnDetachHandler(void* h, StateCallback callback, void* context) {
    std::lock_guard guard(lock);
    auto* c = static_cast<Channel*>(h);
    c->on_detach = callback;
    c->detach_context = context;
    return 0;
}

int PhidgetTemperatureSensor_getTemperature(void* h, double* celsius) {
    std::lock_guard guard(lock);
    auto* c = static_cast<Channel*>(h);
    // Three conditions share one code: closed, unplugged, or no temperature set yet.
    if (!c->open || !c->attached || !c->current) return kNotAttached;
    *celsius = *c->current;
    return 0;
}

}  // extern "C"
