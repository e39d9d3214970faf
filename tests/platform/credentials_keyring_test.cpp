// Runs against a real Secret Service. Start it through tests/support/private-keyring.sh, which
// gives the test a private session bus with a throwaway keyring; the tests refuse any other bus
// so they never write into a user's own keyring.
#include <libsecret/secret.h>

#include <cstdlib>
#include <optional>
#include <string>

#include <gtest/gtest.h>

#include "platform/credentials.hpp"
#include "support/temp_dir.hpp"

namespace {

namespace platform = brovika::platform;

// An unset variable counts as the wrong bus; the pointer is tested first because a std::string
// cannot be built from null.
bool on_private_keyring() {
    const char* bus = std::getenv("DBUS_SESSION_BUS_ADDRESS");
    return bus && std::string(bus).find("/brovika-keyring-") != std::string::npos;
}

// How many items the keyring holds under the application's schema and `name`, read by a
// schema of the test's own: what any other Secret Service client would find.
int items_named(const char* name) {
    // Built on the first call and kept until the process ends. SECRET_SCHEMA_NONE makes the search
    // match the schema's name too, so items under another schema with the same `name` attribute
    // are not counted.
    static SecretSchema* schema =
        secret_schema_new(platform::kCredentialSchema, SECRET_SCHEMA_NONE, "name",
                          SECRET_SCHEMA_ATTRIBUTE_STRING, nullptr);
    GError* error = nullptr;
    // SECRET_SEARCH_ALL is needed for a count: without it libsecret returns only the first match,
    // and a duplicate would go unseen.
    GList* items = secret_password_search_sync(schema, SECRET_SEARCH_ALL, nullptr, &error, "name",
                                               name, nullptr);
    if (error) {
        ADD_FAILURE() << error->message;
        g_error_free(error);
        return -1;
    }
    const int count = static_cast<int>(g_list_length(items));
    // Drops the reference held on each item and frees the list, so the count has to be taken
    // before.
    g_list_free_full(items, g_object_unref);
    return count;
}

// Two layers: the outer result says whether the keyring could be read, the inner optional whether
// the secret exists. A read failure also comes back as nullopt, but the recorded EXPECT still
// fails the test.
std::optional<std::string> lookup(const char* name) {
    auto found = platform::lookup_secret(name);
    EXPECT_TRUE(found) << found.error().detailed();
    return found ? *found : std::nullopt;
}

class SecretService : public ::testing::Test {
protected:
    // A fatal failure here makes GoogleTest skip the test body, so no store or delete in it
    // reaches another bus.
    void SetUp() override {
        if (!on_private_keyring())
            GTEST_FAIL() << "run through tests/support/private-keyring.sh, not on this bus";
    }
};

TEST_F(SecretService, StoresReadsReplacesAndDeletes) {
    // The name must be absent at the start; a leftover from another test would fail here.
    EXPECT_EQ(lookup("cloud.token"), std::nullopt);
    ASSERT_TRUE(platform::store_secret("cloud.token", "kalvetra_first"));
    EXPECT_EQ(lookup("cloud.token"), "kalvetra_first");
    EXPECT_EQ(items_named("cloud.token"), 1);

    // a second store replaces the item instead of adding one beside it
    ASSERT_TRUE(platform::store_secret("cloud.token", "kalvetra_second"));
    EXPECT_EQ(lookup("cloud.token"), "kalvetra_second");
    EXPECT_EQ(items_named("cloud.token"), 1);

    ASSERT_TRUE(platform::clear_secret("cloud.token"));
    EXPECT_EQ(lookup("cloud.token"), std::nullopt);
    EXPECT_EQ(items_named("cloud.token"), 0);
    // deleting what is not there is no failure
    EXPECT_TRUE(platform::clear_secret("cloud.token"));
}

TEST_F(SecretService, NamesAreIndependent) {
    ASSERT_TRUE(platform::store_secret("device.a-1", "alpha"));
    ASSERT_TRUE(platform::store_secret("device.b_2", "beta"));
    EXPECT_EQ(lookup("device.a-1"), "alpha");
    EXPECT_EQ(lookup("device.b_2"), "beta");

    ASSERT_TRUE(platform::store_secret("device.a-1", "alpha2"));
    ASSERT_TRUE(platform::clear_secret("device.a-1"));
    EXPECT_EQ(lookup("device.a-1"), std::nullopt);
    EXPECT_EQ(lookup("device.b_2"), "beta");
    ASSERT_TRUE(platform::clear_secret("device.b_2"));
}

TEST_F(SecretService, SecretTextArrivesUnchanged) {
    // The empty string checks that a stored empty secret is told apart from a missing one: lookup
    // must hand back an optional holding "", not nullopt.
    for (const std::string& secret :
         {std::string(), std::string("päss wörd ✓\n\t\"quoted\" \\"), std::string(4096, 'x')}) {
        ASSERT_TRUE(platform::store_secret("text", secret));
        EXPECT_EQ(lookup("text"), secret);
    }
    ASSERT_TRUE(platform::clear_secret("text"));
}

TEST_F(SecretService, InvalidNamesAreRefusedBeforeTheKeyring) {
    // 65 letters is one over the limit that the 64 below just meet. The explicit length 3 keeps
    // the NUL inside the name; without it the string would end after `a`.
    for (const std::string& name :
         {std::string(), std::string(65, 'a'), std::string("Cloud.Token"), std::string("a b"),
          std::string("a/b"), std::string("tök"), std::string("a\0b", 3)}) {
        auto stored = platform::store_secret(name, "x");
        ASSERT_FALSE(stored) << name;
        EXPECT_EQ(stored.error().message(), platform::kInvalidSecretName);
        EXPECT_FALSE(platform::lookup_secret(name)) << name;
        EXPECT_FALSE(platform::clear_secret(name)) << name;
    }
    EXPECT_TRUE(platform::is_valid_secret_name(std::string(64, 'z')));
    EXPECT_TRUE(platform::is_valid_secret_name("a.b_c-0"));
}

TEST_F(SecretService, EachDataFolderHasItsOwnSecrets) {
    constexpr const char* kA = "io.kalvetra.brovika";
    constexpr const char* kB = "io.kalvetra.brovika.d00c0ffee00c0ffee";
    const auto in = [](const char* folder) {
        auto found = platform::lookup_secret("hw.7072", folder);
        EXPECT_TRUE(found) << found.error().detailed();
        return found ? *found : std::nullopt;
    };
    ASSERT_TRUE(platform::store_secret("hw.7072", "token-of-a", kA));
    // So far only folder A holds this secret, so anything found here would have leaked across.
    EXPECT_EQ(in(kB), std::nullopt) << "another folder with the same profile id";
    EXPECT_EQ(lookup("hw.7072"), std::nullopt) << "nor under the name alone";
    ASSERT_TRUE(platform::store_secret("hw.7072", "token-of-b", kB));
    // A second name in folder A, to show later that clear_folder_secrets erases more than hw.7072.
    ASSERT_TRUE(platform::store_secret("cloud.token", "cloud-of-a", kA));
    ASSERT_TRUE(platform::store_secret("hw.7072", "kept by name alone"));
    EXPECT_EQ(in(kA), "token-of-a") << "B's store replaced A's";

    ASSERT_TRUE(platform::clear_secret("hw.7072", kB));
    EXPECT_EQ(in(kA), "token-of-a");

    // Erasing a folder's secrets leaves the other folders' and those kept by name alone.
    ASSERT_TRUE(platform::store_secret("hw.7072", "token-of-b", kB));
    // A, B and the bare name all hold hw.7072 at this point; B's was stored again because the step
    // before had deleted it.
    ASSERT_TRUE(platform::clear_folder_secrets(kA));
    EXPECT_EQ(in(kA), std::nullopt);
    auto cloud = platform::lookup_secret("cloud.token", kA);
    // A failed read is ruled out first, so the nullopt below means the secret is gone.
    ASSERT_TRUE(cloud);
    EXPECT_EQ(*cloud, std::nullopt);
    EXPECT_EQ(in(kB), "token-of-b");
    EXPECT_EQ(lookup("hw.7072"), "kept by name alone");
    ASSERT_TRUE(platform::clear_folder_secrets(kB));
    ASSERT_TRUE(platform::clear_secret("hw.7072"));

    for (const char* folder : {"a b", "a@b", "tök"}) {
        EXPECT_FALSE(platform::store_secret("hw.7072", "x", folder)) << folder;
        EXPECT_FALSE(platform::clear_folder_secrets(folder)) << folder;
    }
    // An empty folder name is refused, not taken as a request to erase.
    EXPECT_FALSE(platform::clear_folder_secrets(""));
}

TEST_F(SecretService, ASecretWithANulIsRefusedNotCut) {
    // The length 12 counts 6 letters, the NUL and 5 more letters; without it the string would end
    // after `before` and there would be no NUL to refuse.
    auto stored = platform::store_secret("text", std::string("before\0after", 12));
    ASSERT_FALSE(stored);
    EXPECT_EQ(stored.error().message(), "a secret cannot hold a NUL character");
    // Not even the part before the NUL may have been stored.
    EXPECT_EQ(lookup("text"), std::nullopt);
}

// Its own process (a ctest entry of its own): the Secret Service connection is made once per
// process, so this must be the first and only call.
TEST(SecretServiceMissing, EveryCallFailsWithItsContext) {
    brovika::testing::TempDir dir("brovika-no-bus");
    // Points at a socket path in the test's own directory where nothing listens, so connecting
    // fails. The variable has to be set before the first call, since the connection is not made
    // again.
    const std::string address = "unix:path=" + (dir.path() / "bus").string();
    ::setenv("DBUS_SESSION_BUS_ADDRESS", address.c_str(), 1);

    auto stored = platform::store_secret("cloud.token", "kalvetra_secret");
    ASSERT_FALSE(stored);
    EXPECT_EQ(stored.error().message(), "storing the secret in the keyring");
    ASSERT_EQ(stored.error().chain().size(), 2u);
    // The second entry is the underlying cause; it must not carry the secret's text.
    EXPECT_EQ(stored.error().chain()[1].find("kalvetra_secret"), std::string::npos);

    auto found = platform::lookup_secret("cloud.token");
    // An unreachable keyring must be an error, not a successful lookup that found nothing.
    ASSERT_FALSE(found);
    EXPECT_EQ(found.error().message(), "reading the secret from the keyring");
    auto cleared = platform::clear_secret("cloud.token");
    ASSERT_FALSE(cleared);
    EXPECT_EQ(cleared.error().message(), "deleting the secret from the keyring");
}

}  // namespace
