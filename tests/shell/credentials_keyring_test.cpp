// The credentials of a data folder against a real Secret Service: start it through
// tests/support/private-keyring.sh, which gives the test a private session bus with a throwaway
// keyring; the test refuses any other bus so it never writes into a user's own keyring.
#include <cstdlib>
#include <optional>
#include <string>

#include <gtest/gtest.h>

#include "platform/credentials.hpp"
#include "shell/plugins.hpp"

namespace {

using brovika::shell::CredentialFunctions;
using brovika::shell::system_credentials;
namespace platform = brovika::platform;

bool on_private_keyring() {
    const char* bus = std::getenv("DBUS_SESSION_BUS_ADDRESS");
    return bus && std::string(bus).find("/brovika-keyring-") != std::string::npos;
}

std::optional<std::string> get(const CredentialFunctions& folder, const std::string& name) {
    auto found = folder.lookup(name);
    EXPECT_TRUE(found) << found.error().detailed();
    return found ? *found : std::nullopt;
}

class FolderCredentials : public ::testing::Test {
protected:
    void SetUp() override {
        if (!on_private_keyring())
            GTEST_FAIL() << "run through tests/support/private-keyring.sh, not on this bus";
    }
    // The default data folder and a training folder beside it.
    CredentialFunctions a = system_credentials("io.kalvetra.brovika");
    CredentialFunctions b = system_credentials("io.kalvetra.brovika.d00c0ffee00c0ffee");
};

TEST_F(FolderCredentials, AProfileOfTheSameIdInAnotherFolderNeverSharesItsSecret) {
    ASSERT_TRUE(a.store("hw.7072", R"({"id":"pr","authToken":"token-of-a"})"));
    EXPECT_EQ(get(b, "hw.7072"), std::nullopt);
    ASSERT_TRUE(b.store("hw.7072", R"({"id":"pr","authToken":"token-of-b"})"));
    EXPECT_EQ(get(a, "hw.7072"), R"({"id":"pr","authToken":"token-of-a"})");
    ASSERT_TRUE(b.clear("hw.7072"));
    EXPECT_EQ(get(a, "hw.7072"), R"({"id":"pr","authToken":"token-of-a"})");

    // Erasing one folder's data takes its secrets, and only its.
    ASSERT_TRUE(a.store("cloud.token", "cloud-of-a"));
    ASSERT_TRUE(b.store("cloud.token", "cloud-of-b"));
    ASSERT_TRUE(a.clear_all());
    EXPECT_EQ(get(a, "hw.7072"), std::nullopt);
    EXPECT_EQ(get(a, "cloud.token"), std::nullopt);
    EXPECT_EQ(get(b, "cloud.token"), "cloud-of-b");
    ASSERT_TRUE(b.clear_all());
}

TEST_F(FolderCredentials, ASecretKeptByNameAloneMovesOnceIntoTheFirstFolderToAsk) {
    ASSERT_TRUE(platform::store_secret("cloud.token", "from-before"));
    EXPECT_EQ(get(a, "cloud.token"), "from-before");
    auto left = platform::lookup_secret("cloud.token");
    ASSERT_TRUE(left);
    EXPECT_EQ(*left, std::nullopt) << "the old name is empty once it moved";
    EXPECT_EQ(get(b, "cloud.token"), std::nullopt);
    EXPECT_EQ(get(a, "cloud.token"), "from-before");
    ASSERT_TRUE(a.clear_all());
}

}  // namespace
