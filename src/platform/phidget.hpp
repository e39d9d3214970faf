#pragma once
// A small binding of the Phidget22 library's temperature-sensor channels. The library is loaded
// at run time, so that the program starts and runs without it; only the functions used here are
// declared, with the C signatures the library exports.
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>

namespace brovika::platform {

// The library's thermocouple type codes.
enum class ThermocoupleType : int { j = 1, k = 2, e = 3, t = 4 };

class PhidgetLibrary {
public:
    struct Api;

    // The library at `path` (a file name is looked up the way the dynamic loader does); nullptr
    // when it cannot be loaded or lacks one of the functions used.
    static std::shared_ptr<const PhidgetLibrary> load(const std::string& path);
    // The installed Phidget22 library, looked up once per process; nullptr when absent.
    static std::shared_ptr<const PhidgetLibrary> installed();

    explicit PhidgetLibrary(std::unique_ptr<Api> api);
    ~PhidgetLibrary();
    const Api& api() const { return *api_; }

    // The library's text for a return code; "Unknown" when it has none.
    std::string error_description(int code) const;

private:
    std::unique_ptr<Api> api_;
};

// A return code as one the library documents: codes it does not use become 28 (unexpected).
int phidget_error_kind(int code);

// One temperature-sensor channel of the library and the handlers registered on it. Released
// (closed if open, then freed) when destroyed; the handlers run on the library's threads.
class TemperatureSensor {
public:
    explicit TemperatureSensor(std::shared_ptr<const PhidgetLibrary> library);
    ~TemperatureSensor();
    TemperatureSensor(const TemperatureSensor&) = delete;
    TemperatureSensor& operator=(const TemperatureSensor&) = delete;

    // Matching settings, before the channel is opened; their failures do not matter.
    void set_device_serial_number(std::int32_t serial);
    void set_is_hub_port_device(bool on);
    void set_hub_port(std::int32_t port);
    void set_channel(std::int32_t channel);
    // 0 once attached within the wait, else the library's return code.
    int open_wait_for_attachment(std::uint32_t ms);

    void set_thermocouple_type(ThermocoupleType type);
    void set_data_interval(std::uint32_t ms);
    // Registers a handler for temperature changes (degrees Celsius).
    void on_temperature_change(std::function<void(double)> handler);
    // Registers a handler told true when the channel attaches and false when it detaches.
    void on_attach_change(std::function<void(bool)> handler);

    std::optional<double> temperature() const;
    std::optional<std::int32_t> device_serial_number() const;
    bool is_open() const;
    void close();

    // What the library's callbacks reach through their context pointer.
    struct Handlers {
        std::function<void(double)> temperature;
        std::function<void(bool)> attach;
    };

private:
    std::shared_ptr<const PhidgetLibrary> library_;
    void* handle_ = nullptr;
    // Boxed so that its address, handed to the library as context, never moves.
    std::unique_ptr<Handlers> handlers_;
};

}  // namespace brovika::platform
