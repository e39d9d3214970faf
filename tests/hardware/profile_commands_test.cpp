// The device profile commands as the router calls them: validation of pasted text, export of a
// profile, and the preset catalogue.
#include <algorithm>
#include <string>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "commands/hardware.hpp"
#include "hardware/presets.hpp"
#include "hardware/profile_json.hpp"

namespace brovika::commands {
namespace {

using hardware::HardwareProfile;

std::string compact(const HardwareProfile& p) {
    std::string out;
    hardware::write_hardware_profile(p, out);
    return out;
}

TEST(ValidateCommand, AnswersTheCompleteProfile) {
    struct Case {
        const char* input;
        HardwareProfile want;
    };
    HardwareProfile modbus;
    modbus.connector = hardware::ConnectorType::modbus_tcp;
    HardwareProfile named;
    named.id = "r1";
    const Case cases[] = {
        {"{}", HardwareProfile{}},
        {" \n[] \n", HardwareProfile{}},
        {R"({"connector":"modbus_tcp","vendorExtra":{"a":[1,2,{"b":null}]}})", modbus},
        {R"({"connector":{"modbus_tcp":null}})", modbus},
        {R"(["r1"])", named},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.input);
        auto answer = hardware_profile_validate(c.input);
        ASSERT_TRUE(answer) << answer.error().message();
        EXPECT_EQ(*answer, compact(c.want));
        // all 19 members, unknown ones gone
        EXPECT_EQ(nlohmann::json::parse(*answer).size(), 19u);
    }
}

TEST(ValidateCommand, RefusalCarriesThePrefixAndThePlace) {
    struct Case {
        const char* input;
        const char* error;
    };
    const Case cases[] = {
        {"", "invalid profile JSON: EOF while parsing a value at line 1 column 0"},
        {"{} x", "invalid profile JSON: trailing characters at line 1 column 4"},
        {R"({"id":"a","id":"b"})",
         "invalid profile JSON: duplicate field `id` at line 1 column 14"},
        {R"({"connector":null})", "invalid profile JSON: expected value at line 1 column 14"},
        {"42",
         "invalid profile JSON: invalid type: integer `42`, expected struct HardwareProfile "
         "at line 1 column 2"},
    };
    for (const auto& c : cases) {
        auto answer = hardware_profile_validate(c.input);
        ASSERT_FALSE(answer) << c.input;
        EXPECT_EQ(answer.error().message(), c.error);
    }
}

TEST(ExportCommand, AnswersThePrettyTextAsAJsonString) {
    auto answer = hardware_profile_export(hardware::default_hardware_profile());
    ASSERT_TRUE(answer);
    const auto text = nlohmann::json::parse(*answer).get<std::string>();
    EXPECT_EQ(text, hardware::write_hardware_profile_pretty(hardware::default_hardware_profile()));
    EXPECT_EQ(std::count(text.begin(), text.end(), '\n'), 65);
    EXPECT_NE(text.back(), '\n');
}

TEST(ExportCommand, BlanksSecretsAndKeepsEverythingElse) {
    HardwareProfile p = hardware::builtin_presets()[6];  // http_json
    p.network.auth_token = "s3cr3t-token";
    p.network.headers = {"Authorization: Bearer s3cr3t", "Accept: application/json",
                         "X-Api-Key: s3cr3t"};
    p.network.url = "https://op:s3cr3t@dev.example/live?unit=c&Token=s3cr3t&sig=1#now";
    p.network.client_id = "";
    auto answer = hardware_profile_export(p);
    ASSERT_TRUE(answer);
    const auto text = nlohmann::json::parse(*answer).get<std::string>();
    EXPECT_EQ(text.find("s3cr3t"), std::string::npos);

    auto back = hardware::hardware_profile_from_text(text);
    ASSERT_TRUE(back) << back.error().message();
    HardwareProfile want = p;
    want.network.auth_token = "";
    want.network.headers = {"Authorization:", "Accept: application/json", "X-Api-Key:"};
    want.network.url = "https://dev.example/live?unit=c&Token=&sig=1#now";
    EXPECT_EQ(*back, want);
}

TEST(PresetsCommand, AnswersTheCatalogueInOrder) {
    auto answer = hardware_presets();
    ASSERT_TRUE(answer);
    const auto presets = hardware::builtin_presets();
    std::string want = "[";
    for (std::size_t i = 0; i < presets.size(); ++i) {
        if (i) want += ",";
        want += compact(presets[i]);
    }
    want += "]";
    EXPECT_EQ(*answer, want);
    const auto list = nlohmann::json::parse(*answer);
    ASSERT_EQ(list.size(), 57u);
    EXPECT_EQ(list.front()["id"], "default");
    EXPECT_EQ(list.back()["id"], "preset:imf_custom");
}

}  // namespace
}  // namespace brovika::commands
