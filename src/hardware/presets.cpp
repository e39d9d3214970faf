#include "hardware/presets.hpp"

#include <string>

namespace brovika::hardware {

namespace {

using Models = std::vector<std::pair<std::string_view, std::string_view>>;

HardwareProfile generic(std::string_view id, std::string_view name, std::string_view machine,
                        ConnectorType connector) {
    HardwareProfile p = default_hardware_profile();
    p.id = id;
    p.name = name;
    p.machine = machine;
    p.connector = connector;
    return p;
}

ChannelMap channel(std::string_view id, std::string_view name, Metric metric, ProbeType probe) {
    return ChannelMap{std::string(id), std::string(name), metric, 0.0, 1.0, probe};
}

// The MODBUS and HTTP templates deliver the same two readings under the same ids.
std::vector<ChannelMap> bean_and_exhaust_channels() {
    return {channel("bt", "Bean Temp", Metric::bt, ProbeType::vendor),
            channel("et", "Exhaust Temp", Metric::et, ProbeType::vendor)};
}

// What every roaster-model scaffold shares: MODBUS TCP with no host and no registers, since
// the real address and map are the user's to supply.
HardwareProfile scaffold(std::string id, std::string_view maker, std::string_view model,
                         std::string_view name, std::string_view machine, std::string source,
                         ConnectorType connector) {
    HardwareProfile p = default_hardware_profile();
    p.id = std::move(id);
    p.name = name;
    p.machine = machine;
    p.manufacturer = maker;
    p.model = model;
    p.connector = connector;
    p.read_interval_ms = 1000;
    p.timeout_ms = 2000;
    p.register_map = RegisterMapMeta{Verification::unverified, "", std::move(source)};
    p.modbus = default_modbus_config();
    p.modbus.tcp_host.clear();
    p.modbus.tcp_port = 502;
    p.modbus.slave_id = 1;
    p.modbus.byte_order = ByteOrder::big_endian;
    p.modbus.word_order = WordOrder::high_first;
    return p;
}

}  // namespace

HardwareProfile simulator_preset() {
    // The record's defaults map nothing, so that a profile read without channels stays that way;
    // the catalogue's simulator maps what it sends, so its first connect shows temperatures.
    HardwareProfile p = default_hardware_profile();
    p.channels = {channel("bt", "Bean Temp", Metric::bt, ProbeType::vendor),
                  channel("et", "Exhaust Temp", Metric::et, ProbeType::vendor),
                  channel("gas", "Gas", Metric::gas, ProbeType::vendor),
                  channel("fan", "Airflow", Metric::airflow, ProbeType::vendor)};
    return p;
}

HardwareProfile loring_preset(std::string_view model_id, std::string_view name,
                              std::string_view machine) {
    return scaffold("preset:loring_" + std::string(model_id), "loring", model_id, name, machine,
                    "Built-in scaffold. No register addresses are included \xE2\x80\x94 import a "
                    "model-specific Loring map or run guided discovery. Not verified.",
                    ConnectorType::modbus_tcp);
}

std::vector<HardwareProfile> maker_model_presets(std::string_view maker_id, const Models& models,
                                                 ConnectorType connector) {
    std::vector<HardwareProfile> out;
    out.reserve(models.size());
    for (const auto& [model_id, display] : models) {
        std::string source = "Built-in " + std::string(display) +
                             " scaffold. No register addresses are included and the transport "
                             "is a sensible default \xE2\x80\x94 confirm the connection, then "
                             "import a model-specific map or run guided discovery. Not verified.";
        out.push_back(scaffold("preset:" + std::string(maker_id) + "_" + std::string(model_id),
                               maker_id, model_id, display, display, std::move(source), connector));
    }
    return out;
}

std::vector<HardwareProfile> builtin_presets() {
    std::vector<HardwareProfile> out;
    out.reserve(57);
    out.push_back(simulator_preset());

    {
        auto p = generic("preset:tc4_artisan", "TC4 / Arduino (Artisan-style)",
                         "Generic TC4 ASCII board", ConnectorType::usb_serial);
        p.serial.baud_rate = 115200;
        p.serial.dialect = Dialect::tc4_ascii;
        p.channels = {channel("ch2", "Channel 2", Metric::bt, ProbeType::k),
                      channel("ch1", "Channel 1", Metric::et, ProbeType::k)};
        out.push_back(std::move(p));
    }
    {
        auto p = generic("preset:csv_serial", "Generic CSV serial logger",
                         "Generic line-based serial", ConnectorType::usb_serial);
        p.serial.baud_rate = 9600;
        p.serial.dialect = Dialect::csv_line;
        out.push_back(std::move(p));
    }
    {
        auto p = generic("preset:modbus_tcp", "MODBUS TCP roaster (template)",
                         "Generic MODBUS TCP gateway", ConnectorType::modbus_tcp);
        p.modbus.registers = {ModbusRegister{"bt", "Bean Temp", RegisterSpace::holding, 0,
                                             RegisterType::float32, 1.0, 0.0},
                              ModbusRegister{"et", "Exhaust Temp", RegisterSpace::holding, 2,
                                             RegisterType::float32, 1.0, 0.0}};
        p.channels = bean_and_exhaust_channels();
        out.push_back(std::move(p));
    }
    {
        auto p = generic("preset:modbus_rtu", "MODBUS RTU (USB-RS485, template)",
                         "Generic MODBUS RTU device", ConnectorType::modbus_rtu);
        p.serial.baud_rate = 9600;
        out.push_back(std::move(p));
    }
    {
        auto p = generic("preset:tcp_line", "Networked controller (TCP line stream)",
                         "ESP32 / generic TCP line device", ConnectorType::tcp_socket);
        p.network.host = "192.168.1.50";
        out.push_back(std::move(p));
    }
    {
        auto p = generic("preset:http_json", "HTTP/REST JSON endpoint (template)",
                         "Generic REST telemetry endpoint", ConnectorType::http_polling);
        p.network.url = "http://roaster.local/api/live";
        p.network.method = "GET";
        p.network.json_map = {JsonFieldMap{"bt", "Bean Temp", "data.bt"},
                              JsonFieldMap{"et", "Exhaust Temp", "data.et"}};
        p.channels = bean_and_exhaust_channels();
        out.push_back(std::move(p));
    }
    {
        auto p = generic("preset:phidget", "Phidget thermocouple interface",
                         "Phidget 1048 / TMP1101 / VINT", ConnectorType::phidget);
        p.phidget.channels = {PhidgetChannelCfg{"phidget:0", 0, -1, false, 0, ProbeType::k, 256},
                              PhidgetChannelCfg{"phidget:1", 0, -1, false, 1, ProbeType::k, 256}};
        p.channels = {channel("phidget:0", "Phidget ch0", Metric::bt, ProbeType::k),
                      channel("phidget:1", "Phidget ch1", Metric::et, ProbeType::k)};
        out.push_back(std::move(p));
    }

    out.push_back(loring_preset("s7", "Loring S7 Nighthawk", "Loring S7 Nighthawk"));
    out.push_back(loring_preset("s15", "Loring S15 Falcon", "Loring S15 Falcon"));
    out.push_back(loring_preset("s35", "Loring S35 Kestrel", "Loring S35 Kestrel"));
    out.push_back(loring_preset("s70", "Loring S70 Peregrine", "Loring S70 Peregrine"));
    out.push_back(loring_preset("custom", "Loring (Custom / Unknown model)", "Loring custom"));

    const std::vector<std::pair<std::string_view, Models>> makers{
        {"probat",
         {{"p05", "Probat P05"},
          {"p12", "Probat P12"},
          {"p25", "Probat P25"},
          {"p60", "Probat P60"},
          {"p120", "Probat P120"},
          {"custom", "Probat (Custom / Unknown model)"}}},
        {"giesen",
         {{"w1a", "Giesen W1A"},
          {"w6a", "Giesen W6A"},
          {"w15a", "Giesen W15A"},
          {"w30a", "Giesen W30A"},
          {"w45a", "Giesen W45A"},
          {"custom", "Giesen (Custom / Unknown model)"}}},
        {"diedrich",
         {{"ir1", "Diedrich IR-1"},
          {"ir3", "Diedrich IR-3"},
          {"ir5", "Diedrich IR-5"},
          {"ir12", "Diedrich IR-12"},
          {"ir24", "Diedrich IR-24"},
          {"custom", "Diedrich (Custom / Unknown model)"}}},
        {"stronghold",
         {{"s7pro", "Stronghold S7 Pro"},
          {"s9pro", "Stronghold S9 Pro"},
          {"custom", "Stronghold (Custom / Unknown model)"}}},
        {"toper",
         {{"tkmsx1", "Toper TKM-SX 1"},
          {"tkmsx3", "Toper TKM-SX 3"},
          {"tkmsx5", "Toper TKM-SX 5"},
          {"tkmsx10", "Toper TKM-SX 10"},
          {"custom", "Toper (Custom / Unknown model)"}}},
        {"millcity",
         {{"mc500", "Mill City MC-500"},
          {"mc1000", "Mill City MC-1000"},
          {"mc2000", "Mill City MC-2000"},
          {"custom", "Mill City (Custom / Unknown model)"}}},
        {"sanfranciscan",
         {{"sf1", "San Franciscan SF-1"},
          {"sf6", "San Franciscan SF-6"},
          {"sf25", "San Franciscan SF-25"},
          {"custom", "San Franciscan (Custom / Unknown model)"}}},
        {"joper",
         {{"jrd3", "Joper JRD-3"},
          {"jrd5", "Joper JRD-5"},
          {"jrd15", "Joper JRD-15"},
          {"custom", "Joper (Custom / Unknown model)"}}},
        {"brambati", {{"custom", "Brambati (Custom / PLC)"}}},
        {"petroncini",
         {{"tt5", "Petroncini TT5"},
          {"tt15", "Petroncini TT15"},
          {"custom", "Petroncini (Custom / Unknown model)"}}},
        {"neuhaus", {{"custom", "Neuhaus Neotec (Custom / PLC)"}}},
        {"imf", {{"custom", "IMF (Custom / PLC)"}}},
    };
    for (const auto& [maker, models] : makers) {
        auto scaffolds = maker_model_presets(maker, models, ConnectorType::modbus_tcp);
        for (auto& p : scaffolds) out.push_back(std::move(p));
    }
    return out;
}

}  // namespace brovika::hardware
