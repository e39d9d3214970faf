// Writing profiles: one generic writer driven by the record layout, so both forms carry every
// member in declaration order and differ only in whitespace.
#include "hardware/profile_json.hpp"
#include "hardware/profile_schema.hpp"

namespace brovika::hardware {

namespace {

using brovika::json::Writer;

// Overload resolution picks the writer from each member's type, so the record walk below needs no
// table of types.
void write(Writer& w, const std::string& v) { w.string(v); }
void write(Writer& w, bool v) { w.boolean(v); }
void write(Writer& w, double v) { w.f64(v); }

template <schema::IsInt T>
void write(Writer& w, T v) {
    // Decided at compile time, so an unsigned value above the signed 64-bit maximum never passes
    // through a signed type.
    if constexpr (std::is_signed_v<T>)
        w.i64(v);
    else
        w.u64(v);
}

template <ProfileEnum E>
void write(Writer& w, E v) {
    w.string(enum_name(v));
}

template <ProfileEnum E>
void write(Writer& w, const std::optional<E>& v) {
    // An empty choice is written as null and not skipped, because the record loop has already
    // written its key.
    if (v)
        write(w, *v);
    else
        w.null();
}

// Declared ahead because the list overload calls it for vectors of records, while its own
// definition reaches lists through its members.
template <schema::IsRecord R>
void write(Writer& w, const R& record);

template <class T>
void write(Writer& w, const std::vector<T>& list) {
    w.begin_array();
    for (const auto& item : list) write(w, item);
    w.end_array();
}

template <schema::IsRecord R>
void write(Writer& w, const R& record) {
    w.begin_object();
    // A member that is itself a record comes back here, so nesting follows the types.
    schema::for_each_field<R>([&](const auto& f) {
        w.key(f.key);
        write(w, record.*(f.member));
    });
    w.end_object();
}

}  // namespace

void write_hardware_profile(Writer& w, const HardwareProfile& profile) { write(w, profile); }

void write_hardware_profile(const HardwareProfile& profile, std::string& out) {
    Writer w(out, Writer::Style::compact);
    write(w, profile);
}

std::string write_hardware_profile_pretty(const HardwareProfile& profile) {
    Writer w(Writer::Style::pretty);
    write(w, profile);
    return w.take();
}

void write_temp_unit(Writer& w, TempUnit unit) { write(w, unit); }
void write_metric(Writer& w, Metric metric) { write(w, metric); }
void write_probe_type(Writer& w, ProbeType probe) { write(w, probe); }
// The key goes first, so the caller must have an object open in the writer.
void write_dialect(Writer& w, std::string_view key, Dialect dialect) {
    w.key(key);
    write(w, dialect);
}

}  // namespace brovika::hardware
