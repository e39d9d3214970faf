/*
 * Loads the Phidget22 library at run time and wraps its temperature sensor calls, so the program
 * also starts where the library is not installed. PhidgetLibrary resolves the functions into a
 * table, and each TemperatureSensor shares ownership of that table and makes its calls through it.
 * Events come back the other way: the library calls a trampoline with the sensor's handler box as
 * context, and the trampoline calls the stored function. The serial number, hub port and channel
 * select the device, so they are set before open_wait_for_attachment.
 */
#include "platform/phidget.hpp"

#include <dlfcn.h>

#include <array>

namespace brovika::platform {

// Handles are opaque pointers to the library; every function answers 0 on success.
struct PhidgetLibrary::Api {
    using Handle = void*;
    using TemperatureCallback = void (*)(Handle, void*, double);
    using StateCallback = void (*)(Handle, void*);

    // dlsym carries no type information, so each signature must match the library's C declaration;
    // a mismatch compiles and goes wrong only when called.
    int (*create)(Handle*);
    int (*remove)(Handle*);
    int (*set_device_serial_number)(Handle, std::int32_t);
    int (*get_device_serial_number)(Handle, std::int32_t*);
    int (*set_is_hub_port_device)(Handle, int);
    int (*set_hub_port)(Handle, int);
    int (*set_channel)(Handle, int);
    int (*open_wait_for_attachment)(Handle, std::uint32_t);
    int (*get_is_open)(Handle, int*);
    int (*close)(Handle);
    int (*get_error_description)(int, const char**);
    int (*set_thermocouple_type)(Handle, int);
    int (*set_data_interval)(Handle, std::uint32_t);
    int (*set_on_temperature_change_handler)(Handle, TemperatureCallback, void*);
    int (*set_on_attach_handler)(Handle, StateCallback, void*);
    int (*set_on_detach_handler)(Handle, StateCallback, void*);
    int (*get_temperature)(Handle, double*);
};

namespace {

// F is deduced from the slot, which gives the untyped symbol its signature. The slot is written
// even when the symbol is missing, and is then null.
template <class F>
bool resolve(void* lib, const char* name, F& slot) {
    void* symbol = dlsym(lib, name);
    slot = reinterpret_cast<F>(symbol);
    return symbol != nullptr;
}

}  // namespace

std::shared_ptr<const PhidgetLibrary> PhidgetLibrary::load(const std::string& path) {
    // Never closed: the library keeps threads of its own running while it is loaded.
    void* lib = dlopen(path.c_str(), RTLD_NOW | RTLD_LOCAL);
    if (lib == nullptr) return nullptr;
    // The chain below stops at the first missing symbol. A table is handed out only when complete,
    // which is why the methods call its entries without testing them for null.
    auto api = std::make_unique<Api>();
    const bool complete =
        resolve(lib, "PhidgetTemperatureSensor_create", api->create) &&
        resolve(lib, "PhidgetTemperatureSensor_delete", api->remove) &&
        resolve(lib, "Phidget_setDeviceSerialNumber", api->set_device_serial_number) &&
        resolve(lib, "Phidget_getDeviceSerialNumber", api->get_device_serial_number) &&
        resolve(lib, "Phidget_setIsHubPortDevice", api->set_is_hub_port_device) &&
        resolve(lib, "Phidget_setHubPort", api->set_hub_port) &&
        resolve(lib, "Phidget_setChannel", api->set_channel) &&
        resolve(lib, "Phidget_openWaitForAttachment", api->open_wait_for_attachment) &&
        resolve(lib, "Phidget_getIsOpen", api->get_is_open) &&
        resolve(lib, "Phidget_close", api->close) &&
        resolve(lib, "Phidget_getErrorDescription", api->get_error_description) &&
        resolve(lib, "PhidgetTemperatureSensor_setThermocoupleType", api->set_thermocouple_type) &&
        resolve(lib, "Phidget_setDataInterval", api->set_data_interval) &&
        resolve(lib, "PhidgetTemperatureSensor_setOnTemperatureChangeHandler",
                api->set_on_temperature_change_handler) &&
        resolve(lib, "Phidget_setOnAttachHandler", api->set_on_attach_handler) &&
        resolve(lib, "Phidget_setOnDetachHandler", api->set_on_detach_handler) &&
        resolve(lib, "PhidgetTemperatureSensor_getTemperature", api->get_temperature);
    // The library stays loaded on this path too; only the table is dropped.
    if (!complete) return nullptr;
    return std::make_shared<const PhidgetLibrary>(std::move(api));
}

// The search runs once, on the first call, and the static's initialization is thread-safe. A
// failure is remembered as well, so a library installed later is found only after a restart.
// Callers must test for null.
std::shared_ptr<const PhidgetLibrary> PhidgetLibrary::installed() {
    static const std::shared_ptr<const PhidgetLibrary> library = [] {
        // The name with the ABI number is tried first; the bare name is often present only with
        // development files.
        for (const char* name : {"libphidget22.so.0", "libphidget22.so"}) {
            if (auto found = load(name)) return found;
        }
        // Spelled out in full because both returns of the lambda must deduce the same type.
        return std::shared_ptr<const PhidgetLibrary>{};
    }();
    return library;
}

PhidgetLibrary::PhidgetLibrary(std::unique_ptr<Api> api) : api_(std::move(api)) {}
// Defined here because unique_ptr can delete only a complete type, and Api is completed in this
// source.
PhidgetLibrary::~PhidgetLibrary() = default;

std::string PhidgetLibrary::error_description(int code) const {
    const char* text = nullptr;
    // A failed lookup, a null text and an empty text all give the same word, so the result is not
    // empty.
    if (api_->get_error_description(code, &text) != 0 || text == nullptr || *text == '\0')
        return "Unknown";
    return text;
}

// Returns a documented code unchanged and folds the rest into 28: 5 stays 5, while 0, 23 and 70
// all become 28.
int phidget_error_kind(int code) {
    // The codes the library documents; it leaves gaps in its numbering.
    constexpr std::array<bool, 68> kKnown = [] {
        // With 68 entries a code is its own index up to 67; entry 0 stays false.
        std::array<bool, 68> known{};
        for (int c = 1; c <= 67; ++c) known[static_cast<std::size_t>(c)] = true;
        for (int gap : {23, 24, 25, 29, 30, 32, 33, 34, 36, 38, 39, 42, 43, 47, 49})
            known[static_cast<std::size_t>(gap)] = false;
        return known;
    }();
    constexpr int kUnexpected = 28;
    // This test must precede the lookup, since a negative code cast to size_t would index far
    // outside the array.
    if (code < 1 || code > 67) return kUnexpected;
    return kKnown[static_cast<std::size_t>(code)] ? code : kUnexpected;
}

namespace {

// `context` is the handler box registered by on_temperature_change. The test for an empty function
// matters because calling one throws, and an exception must not travel through the library's C
// code.
void phidget_temperature_trampoline(void* /*handle*/, void* context, double temperature) {
    if (context == nullptr) return;
    auto& handlers = *static_cast<TemperatureSensor::Handlers*>(context);
    if (handlers.temperature) handlers.temperature(temperature);
}

// Attach and detach share one stored function and differ only in the flag they pass.
void attach_trampoline(void* /*handle*/, void* context) {
    if (context == nullptr) return;
    auto& handlers = *static_cast<TemperatureSensor::Handlers*>(context);
    if (handlers.attach) handlers.attach(true);
}

void detach_trampoline(void* /*handle*/, void* context) {
    if (context == nullptr) return;
    auto& handlers = *static_cast<TemperatureSensor::Handlers*>(context);
    if (handlers.attach) handlers.attach(false);
}

}  // namespace

// `library` must not be null, as it is used at once; load and installed can both return null. The
// handler box has its own heap allocation, whose address is what the library receives as context.
TemperatureSensor::TemperatureSensor(std::shared_ptr<const PhidgetLibrary> library)
    : library_(std::move(library)), handlers_(std::make_unique<Handlers>()) {
    library_->api().create(&handle_);
}

TemperatureSensor::~TemperatureSensor() {
    // Without a handle there is nothing to close or free.
    if (handle_ == nullptr) return;
    if (is_open()) library_->api().close(handle_);
    // Freeing the handle ends the library's calls into the handler box, which goes after it.
    library_->api().remove(&handle_);
}

void TemperatureSensor::set_device_serial_number(std::int32_t serial) {
    library_->api().set_device_serial_number(handle_, serial);
}

void TemperatureSensor::set_is_hub_port_device(bool on) {
    library_->api().set_is_hub_port_device(handle_, on ? 1 : 0);
}

void TemperatureSensor::set_hub_port(std::int32_t port) {
    library_->api().set_hub_port(handle_, port);
}

void TemperatureSensor::set_channel(std::int32_t channel) {
    library_->api().set_channel(handle_, channel);
}

// Blocks for at most `ms` milliseconds and returns the library's code unchanged: 0 on success,
// otherwise a value that error_description and phidget_error_kind accept.
int TemperatureSensor::open_wait_for_attachment(std::uint32_t ms) {
    return library_->api().open_wait_for_attachment(handle_, ms);
}

void TemperatureSensor::set_thermocouple_type(ThermocoupleType type) {
    // The enumerator's number goes to the library as it is, so ThermocoupleType must keep the
    // library's numbering.
    library_->api().set_thermocouple_type(handle_, static_cast<int>(type));
}

void TemperatureSensor::set_data_interval(std::uint32_t ms) {
    library_->api().set_data_interval(handle_, ms);
}

void TemperatureSensor::on_temperature_change(std::function<void(double)> handler) {
    // Stored before the registration, so that an event arriving right after it finds the function.
    handlers_->temperature = std::move(handler);
    library_->api().set_on_temperature_change_handler(handle_, &phidget_temperature_trampoline,
                                                      handlers_.get());
}

// The handler gets true on attach and false on detach. Both registrations point at the same box,
// so a later call replaces the handler for both events.
void TemperatureSensor::on_attach_change(std::function<void(bool)> handler) {
    handlers_->attach = std::move(handler);
    library_->api().set_on_attach_handler(handle_, &attach_trampoline, handlers_.get());
    library_->api().set_on_detach_handler(handle_, &detach_trampoline, handlers_.get());
}

std::optional<double> TemperatureSensor::temperature() const {
    double value = 0;
    // A failed read becomes nullopt, so the initial 0 cannot pass for a measured temperature.
    if (library_->api().get_temperature(handle_, &value) != 0) return std::nullopt;
    return value;
}

std::optional<std::int32_t> TemperatureSensor::device_serial_number() const {
    std::int32_t serial = 0;
    if (library_->api().get_device_serial_number(handle_, &serial) != 0) return std::nullopt;
    return serial;
}

bool TemperatureSensor::is_open() const {
    int open = 0;
    // A failed query counts as not open, so the destructor then skips the close and goes on to
    // free the handle.
    return library_->api().get_is_open(handle_, &open) == 0 && open != 0;
}

// Keeps the handle, which the destructor still frees.
void TemperatureSensor::close() { library_->api().close(handle_); }

}  // namespace brovika::platform
