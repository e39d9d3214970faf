// The MQTT connector against a mosquitto broker on loopback: messages and their order, payloads
// that are not JSON, credentials, TLS with a test CA, an absent broker, an idle topic, and the
// log kept free of the token.
#include <algorithm>
#include <cstring>
#include <fstream>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "core/log.hpp"
#include "hardware/connector.hpp"
#include "hardware/connectors/mqtt.hpp"
#include "hardware/device_trial.hpp"
#include "hardware/session.hpp"
#include "hardware/session_support.hpp"
#include "mqtt_peers.hpp"
#include "support/resident.hpp"
#include "support/temp_dir.hpp"

namespace brovika::hardware {
namespace {

using namespace mqtt_peers;

// Drives the MQTT connector through open, read and close, and checks the samples, error codes and
// message texts that come back. Tests take a profile from here, start a peer on loopback and
// usually call next_outcome, which repeats read until something arrives. Opening checks the
// profile and the topic but reaches no broker, so network failures surface in a read. A message
// published as retained before open is waiting whenever the subscription completes, which removes
// a race from the tests. The last test runs whole sessions and judges the status events they emit.
HardwareProfile mqtt_profile(int port, std::string topic = "roaster/7/telemetry") {
    HardwareProfile p = default_hardware_profile();
    p.id = "roaster-7";
    p.connector = ConnectorType::mqtt;
    p.network.host = "127.0.0.1";
    p.network.port = static_cast<std::uint16_t>(port);
    p.network.topic = std::move(topic);
    // The third part of each entry is a dotted path into the payload: "data.bt" picks 201.5 out of
    // {"data": {"bt": 201.5}}.
    p.network.json_map = {{"bt", "Bean Temp", "data.bt"}, {"et", "Exhaust", "data.et"}};
    // Bounds one read, so an idle topic costs a test about a second per call.
    p.timeout_ms = 1000;
    return p;
}

// The first read that brings a message or a failure: on a loaded machine connecting may take
// longer than one read's time-out.
HwResult<std::vector<TelemetrySample>> next_outcome(Connector& connector) {
    // With a time-out of 1000 ms, 30 empty reads let a slow connection take about 30 s before the
    // caller's check fails.
    for (int i = 0; i < 30; ++i) {
        auto read = connector.read();
        // Only a successful empty read goes round again. A failure is handed back at once, because
        // a further read would connect anew and could hide it.
        if (!read || !read->empty()) return read;
    }
    // Running out of tries is an empty success, not an error, so a test that waits for a failure
    // stops at its ASSERT_FALSE.
    return std::vector<TelemetrySample>{};
}

// Keeps the order of the samples, so a comparison checks their order and number as well as the
// values.
std::vector<double> values_of(const std::vector<TelemetrySample>& samples) {
    std::vector<double> out;
    for (const auto& s : samples) out.push_back(s.value);
    return out;
}

TEST(MqttOpen, ChecksTheProfileBeforeAnyTraffic) {
    struct Case {
        const char* topic;
        bool with_map;
        HardwareErrorCode code;
        std::string message;  // the whole message, or its start when it ends in ": "
    };
    // The first row lacks both topic and map and expects the topic's message, which fixes the
    // order of the two checks. In the last row "#" stands before the final level, which MQTT does
    // not allow in a filter, so the subscribe step refuses it. Its text ends in ": " because only
    // the start is compared.
    const Case cases[] = {
        {"", false, HardwareErrorCode::config, "MQTT profile has no topic"},
        {"", true, HardwareErrorCode::config, "MQTT profile has no topic"},
        {"a/b", false, HardwareErrorCode::config, "MQTT profile has no JSON field map"},
        {"a/#/b", true, HardwareErrorCode::disconnected, "mqtt subscribe: "},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.topic);
        HardwareProfile p = mqtt_profile(1, c.topic);
        if (!c.with_map) p.network.json_map.clear();
        MqttConnector connector(p);
        const auto opened = connector.open();
        ASSERT_FALSE(opened);
        EXPECT_EQ(opened.error().code, c.code);
        if (c.message.ends_with(": "))
            EXPECT_EQ(opened.error().message.rfind(c.message, 0), 0u) << opened.error().message;
        else
            EXPECT_EQ(opened.error().message, c.message);
        // A failed open leaves the connector as if closed: reading it reports an error and does
        // not try to connect.
        EXPECT_EQ(connector.read().error(),
                  (HardwareError{HardwareErrorCode::disconnected, "mqtt connection gone"}));
    }
    MqttConnector connector(mqtt_profile(1));
    ASSERT_TRUE(connector.open()) << "no broker is contacted";
    connector.close();
    // The second close must change nothing: the read after it gives the same answer as after a
    // single close.
    connector.close();
    EXPECT_EQ(connector.read().error().message, "mqtt connection gone");
    // No message ever arrived, so there is no raw packet, rather than an empty one.
    EXPECT_FALSE(connector.last_raw_packet());
}

TEST(MqttRead, RetainedThenLiveMessages) {
    testing::TempDir dir("brovika-mqtt");
    // Empty options mean a broker without TLS and without user accounts, so the publisher and the
    // connector need no credentials.
    Broker broker(dir.path(), {});
    const auto profile = mqtt_profile(broker.port());
    // Published as retained: the broker keeps it and delivers it to a subscriber that comes later.
    publish(broker.port(), profile.network.topic, R"({"data": {"bt": 201.5, "et": 180}})", true);
    // Goes through the factory instead of the class, so the choice of connector by the profile's
    // type is covered too.
    const auto connector = create_connector(profile);
    ASSERT_TRUE(connector->open());

    const auto first = next_outcome(*connector);
    ASSERT_TRUE(first) << first.error().message;
    ASSERT_EQ(first->size(), 2u);
    EXPECT_EQ((*first)[0].device_id, "mqtt");
    EXPECT_EQ((*first)[0].connector_type, "mqtt");
    EXPECT_EQ((*first)[0].machine_profile, "roaster-7");
    EXPECT_EQ((*first)[0].channel_name, "Bean Temp");
    // One message gives one sample for each mapped field, in the order bt, et.
    EXPECT_EQ(values_of(*first), (std::vector<double>{201.5, 180.0}));
    EXPECT_EQ((*first)[0].sequence_number, 0u);
    EXPECT_EQ(connector->last_raw_packet(), R"({"data": {"bt": 201.5, "et": 180}})");

    // Live messages, each read before the next is published.
    publish(broker.port(), profile.network.topic, R"({"data": {"bt": 202}})");
    const auto second = next_outcome(*connector);
    // Sent only after the second read has answered. Were both messages waiting together, that read
    // would answer the newer one and the value 202 would never be seen.
    publish(broker.port(), profile.network.topic, R"({"data": {"bt": 2000, "et": 181}})");
    const auto third = next_outcome(*connector);
    ASSERT_TRUE(second && third);
    // The payload has no "et", so that channel is left out of the samples and is not an error.
    EXPECT_EQ(values_of(*second), std::vector<double>{202.0});
    EXPECT_EQ((*second)[0].sequence_number, 1u);
    // A value out of range drops its own channel only; 181 from the same message still arrives.
    EXPECT_EQ(values_of(*third), std::vector<double>{181.0}) << "2000 is out of range";
    EXPECT_EQ((*third)[0].sequence_number, 2u);

    // An idle topic ends the read within the time-out, empty.
    const auto idle = connector->read();
    ASSERT_TRUE(idle);
    EXPECT_TRUE(idle->empty());
    // An empty read keeps the last raw packet, which is the payload as received, with the rejected
    // 2000 still in it.
    EXPECT_EQ(connector->last_raw_packet(), R"({"data": {"bt": 2000, "et": 181}})");
}

TEST(MqttRead, MessagesWaitingTogetherAnswerTheNewest) {
    const std::string topic = "roaster/7/telemetry";
    // Hands over its three messages in one go, so that they are waiting together when the
    // connector gets to them.
    BurstBroker broker(topic, {R"({"data": {"bt": 201}})", R"({"data": {"bt": 202}})",
                               R"({"data": {"bt": 203}})"});
    MqttConnector connector(mqtt_profile(broker.port(), topic));
    ASSERT_TRUE(connector.open());
    const auto newest = next_outcome(connector);
    ASSERT_TRUE(newest) << newest.error().message;
    EXPECT_EQ(values_of(*newest), std::vector<double>{203.0});
    // Messages are numbered from 0: 201 takes 0, 202 takes 1, and the answered 203 carries 2. A
    // gap in the numbers shows how many were passed over.
    EXPECT_EQ((*newest)[0].sequence_number, 2u) << "the two before it were counted";
    EXPECT_EQ(connector.last_raw_packet(), R"({"data": {"bt": 203}})");
}

TEST(MqttRead, PayloadsThatAreNotJsonStillCount) {
    testing::TempDir dir("brovika-mqtt");
    Broker broker(dir.path(), {});
    const auto profile = mqtt_profile(broker.port());
    // Longer than the 240 characters kept of a raw packet, so the check below also covers the cut.
    const std::string long_text(300, 'x');
    publish(broker.port(), profile.network.topic, long_text, true);
    MqttConnector connector(profile);
    ASSERT_TRUE(connector.open());
    const auto bad = next_outcome(connector);
    ASSERT_FALSE(bad);
    EXPECT_EQ(bad.error().code, HardwareErrorCode::parse_error);
    // Only the start is compared, as the rest is the parser's own wording.
    EXPECT_EQ(bad.error().message.rfind("bad JSON: ", 0), 0u) << bad.error().message;
    EXPECT_EQ(connector.last_raw_packet(), std::string(240, 'x'));

    // Not a connection failure: the subscription stays, and the counter moved on.
    publish(broker.port(), profile.network.topic, "{\"data\": {\"bt\": 99}, \"n\": \"\xff\"}");
    const auto good = next_outcome(connector);
    ASSERT_TRUE(good) << good.error().message;
    EXPECT_EQ(values_of(*good), std::vector<double>{99.0});
    // The payload that failed to parse took number 0, so this one has 1.
    EXPECT_EQ((*good)[0].sequence_number, 1u);
    // The byte 0xFF cannot occur in UTF-8. It comes back as U+FFFD, the bytes EF BF BD, and the
    // message is still read as JSON.
    EXPECT_EQ(connector.last_raw_packet(), "{\"data\": {\"bt\": 99}, \"n\": \"\xEF\xBF\xBD\"}");
}

TEST(MqttRead, APacketOverTheLimitFailsTheRead) {
    testing::TempDir dir("brovika-mqtt");
    Broker broker(dir.path(), {});
    const auto profile = mqtt_profile(broker.port());
    // Spaces after a JSON value are legal, so the size alone makes this message fail: 11000 bytes
    // of padding exceed the packet limit of 10240.
    const std::string padding(11000, ' ');
    publish(broker.port(), profile.network.topic, R"({"data": {"bt": 1}})" + padding, true);
    MqttConnector connector(profile);
    ASSERT_TRUE(connector.open());
    const auto read = next_outcome(connector);
    ASSERT_FALSE(read);
    // Unlike bad JSON, which is a parse_error on a working link, an oversized packet counts as a
    // lost connection.
    EXPECT_EQ(read.error().code, HardwareErrorCode::disconnected);
    EXPECT_EQ(read.error().message.rfind("mqtt: ", 0), 0u) << read.error().message;
}

using brovika::testing::resident;

TEST(MqttRead, AHugeAnnouncedPacketIsRefusedBeforeItsBodyIsRead) {
    // The largest length MQTT can announce: 256 MiB less one byte.
    const std::size_t announced = 268435455;
    HugePublishBroker broker(announced);
    MqttConnector connector(mqtt_profile(broker.port()));
    ASSERT_TRUE(connector.open());
    // Resets the peak before the baseline is taken, so that memory used by earlier tests does not
    // count as this read's peak.
    brovika::testing::reset_peak();
    const std::size_t before = resident("VmRSS:");
    // The refusal has to come from the announced length alone, before a buffer of that size is
    // filled.
    const auto read = next_outcome(connector);
    const std::size_t peak = resident("VmHWM:");
    ASSERT_FALSE(read);
    EXPECT_EQ(read.error().code, HardwareErrorCode::disconnected);
    // The size named is the whole packet: 268435455 announced bytes, one byte of packet type and
    // four bytes that encode the length make 268435460.
    EXPECT_EQ(read.error().message,
              "mqtt: incoming packet of 268435460 bytes is over the limit of 10240");
    connector.close();
    // 16 MiB leaves room for ordinary allocations yet is far below the 256 MiB that holding the
    // body would take.
    EXPECT_LT(peak - before, 16u << 20) << "peak " << peak << ", before " << before;
    // No more than the sockets' buffers hold left the broker.
    EXPECT_LT(broker.sent(), 32u << 20);
}

TEST(MqttRead, AnAbsentBrokerFailsTheReadNotTheOpen) {
    // A port with no listener: open still succeeds, and the refusal appears in the read that tries
    // to connect.
    MqttConnector connector(mqtt_profile(free_port()));
    ASSERT_TRUE(connector.open());
    const auto read = next_outcome(connector);
    ASSERT_FALSE(read);
    EXPECT_EQ(read.error().code, HardwareErrorCode::disconnected);
    EXPECT_EQ(read.error().message.rfind("mqtt: ", 0), 0u) << read.error().message;

    // The broker going away under an open connection is reported the same way, and a later
    // read connects anew.
    testing::TempDir dir("brovika-mqtt");
    auto broker = std::make_unique<Broker>(dir.path(), Broker::Options{});
    const auto profile = mqtt_profile(broker->port());
    MqttConnector live(profile);
    ASSERT_TRUE(live.open());
    // This read completes the connection while the broker is up, so the failure below is a loss
    // and not a first attempt refused.
    EXPECT_TRUE(live.read()->empty()) << "connected, nothing published";
    broker->stop();
    const auto lost = next_outcome(live);
    ASSERT_FALSE(lost);
    EXPECT_EQ(lost.error().code, HardwareErrorCode::disconnected);
    // The code and the prefix are compared and the rest is left open, so the test does not depend
    // on how the loss is noticed.
    EXPECT_EQ(lost.error().message.rfind("mqtt: ", 0), 0u) << lost.error().message;
}

TEST(MqttRead, AnUnreachableBrokerIsReportedOverTlsToo) {
    testing::TempDir dir("brovika-mqtt");
    const TestCa ca(dir.path());
    // The TCP connection is refused before a TLS handshake can begin, so both transports must give
    // exactly the same error.
    for (const bool tls : {false, true}) {
        SCOPED_TRACE(tls ? "tls" : "plain");
        HardwareProfile p = mqtt_profile(free_port());
        p.network.tls = tls;
        MqttConnector connector(p, ca.ca_cert.string());
        ASSERT_TRUE(connector.open());
        const auto read = next_outcome(connector);
        ASSERT_FALSE(read);
        EXPECT_EQ(read.error(),
                  (HardwareError{HardwareErrorCode::disconnected, "mqtt: Connection refused"}));

        HardwareTestHooks hooks;
        // The trial builds its own connector. This hook makes it pass the test CA, as the direct
        // case above does.
        hooks.make_connector = [&](const HardwareProfile& profile) {
            return std::make_unique<MqttConnector>(profile, ca.ca_cert.string());
        };
        // Replaces the trial's waits with nothing, so its pauses cost the test no time.
        hooks.pause = [](std::chrono::milliseconds) {};
        const auto tried = run_hardware_test(p, hooks);
        EXPECT_FALSE(tried.ok);
        // The trial returns one string in place of code and message: the code's name goes in
        // brackets before the connector's text.
        EXPECT_EQ(tried.error, "[disconnected] mqtt: Connection refused");
    }
}

TEST(MqttConnect, CredentialsTravelOnlyWithAToken) {
    struct Case {
        const char* client_id;
        const char* token;
        const char* sent_id;
        std::optional<std::string> user, password;
    };
    // An empty token sends neither user name nor password, even with a client id set. With a token
    // the stored client id doubles as the user name.
    const Case cases[] = {
        {"plant-7", "", "plant-7", std::nullopt, std::nullopt},
        {"plant-7", "t0ken-s3cret", "plant-7", "plant-7", "t0ken-s3cret"},
        // the default id is the client's, the user name stays as stored: empty
        {"", "t0ken-s3cret", "kalvetra-brovika", "", "t0ken-s3cret"},
        {"", "", "kalvetra-brovika", std::nullopt, std::nullopt},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.client_id) + "/" + c.token);
        // Takes the connection and records what arrives but never replies, so the CONNECT packet
        // can be examined as sent.
        FirstBytes peer;
        HardwareProfile p = mqtt_profile(peer.port());
        p.network.client_id = c.client_id;
        p.network.auth_token = c.token;
        // Each read here waits out its full time-out because no reply comes, so a shorter one
        // keeps the four cases quick.
        p.timeout_ms = 500;
        MqttConnector connector(p);
        ASSERT_TRUE(connector.open());
        // The client sends only while a read drives it; on a loaded machine the whole CONNECT
        // may take more than one read to go out.
        for (int i = 0; i < 100 && !holds_whole_packet(peer.so_far()); ++i) {
            const auto read = connector.read();  // the peer never answers: bounded, empty
            ASSERT_TRUE(read) << read.error().message;
            EXPECT_TRUE(read->empty());
        }
        connector.close();
        const auto connect = parse_connect(peer.bytes());
        ASSERT_TRUE(connect);
        EXPECT_EQ(connect->protocol_level, 4) << "MQTT 3.1.1";
        EXPECT_TRUE(connect->clean_session);
        EXPECT_EQ(connect->keep_alive, 15);
        EXPECT_EQ(connect->client_id, c.sent_id);
        // Both sides are optional: a user name sent as an empty string differs from none sent, and
        // the third and fourth rows depend on that difference.
        EXPECT_EQ(connect->user, c.user);
        EXPECT_EQ(connect->password, c.password);
    }
}

TEST(MqttConnect, TheBrokerChecksTheTokenAndTheLogNeverShowsIt) {
    // The subscriber stays installed for the rest of the process: so does what it keeps.
    struct Kept {
        // Guards lines, since log lines may be written from a thread other than the test's.
        std::mutex lock;
        std::vector<std::string> lines;
    };
    // Static storage outlives the test, and it lets the callback use this object without capturing
    // a reference to a local.
    static Kept kept;
    // Installed before a connector exists, and at the trace level, so that even the most detailed
    // lines are kept for the search at the end.
    ASSERT_TRUE(log::install(std::make_shared<log::Subscriber>(*log::Filter::parse("trace"), false,
                                                               [](std::string_view line) {
                                                                   std::lock_guard guard(kept.lock);
                                                                   kept.lines.emplace_back(line);
                                                               })));

    testing::TempDir dir("brovika-mqtt");
    Broker broker(dir.path(),
                  {.tls = nullptr, .users = {{"plant-7", "t0ken-s3cret"}, {"publisher", "pw"}}});
    HardwareProfile p = mqtt_profile(broker.port());
    p.network.client_id = "plant-7";

    // A known user with a wrong password; this value too must stay out of the log.
    p.network.auth_token = "wr0ng-t0ken";
    MqttConnector refused(p);
    ASSERT_TRUE(refused.open());
    const auto no = next_outcome(refused);
    ASSERT_FALSE(no);
    EXPECT_EQ(no.error(), (HardwareError{HardwareErrorCode::disconnected,
                                         "mqtt: Connection Refused: not authorised."}));

    // Without a token no credentials go out, and a broker that has accounts turns an anonymous
    // client away with the same text.
    p.network.auth_token = "";
    MqttConnector anonymous(p);
    ASSERT_TRUE(anonymous.open());
    EXPECT_EQ(next_outcome(anonymous).error().message, "mqtt: Connection Refused: not authorised.");

    p.network.auth_token = "t0ken-s3cret";
    // The publisher logs in with an account of its own, because this broker refuses anonymous
    // clients.
    publish(broker.port(), p.network.topic, R"({"data": {"bt": 120}})", true,
            std::pair<std::string, std::string>{"publisher", "pw"});
    MqttConnector accepted(p);
    ASSERT_TRUE(accepted.open());
    const auto yes = next_outcome(accepted);
    ASSERT_TRUE(yes) << yes.error().message;
    EXPECT_EQ(values_of(*yes), std::vector<double>{120.0});

    // Declared after the three connectors, so it is released before their destructors run. If one
    // of them logged while the lock was held, the callback would wait on it forever.
    std::lock_guard guard(kept.lock);
    // Without this check the search below would pass on an empty log and prove nothing.
    ASSERT_FALSE(kept.lines.empty()) << "the connector logged nothing to look at";
    for (const auto& line : kept.lines) {
        EXPECT_EQ(line.find("t0ken-s3cret"), std::string::npos) << line;
        EXPECT_EQ(line.find("wr0ng-t0ken"), std::string::npos) << line;
    }
}

TEST(MqttTls, VerifiesTheBrokerAndNeverSendsThePasswordInClear) {
    testing::TempDir dir("brovika-mqtt");
    const TestCa ca(dir.path());
    Broker broker(dir.path(), {.tls = &ca, .users = {}});
    // The broker listens on two ports: the connector uses the TLS one, while the publisher below
    // uses the plain one.
    HardwareProfile p = mqtt_profile(broker.tls_port());
    p.network.tls = true;
    p.network.auth_token = "t0ken-s3cret";
    publish(broker.port(), p.network.topic, R"({"data": {"bt": 150.25}})", true);

    // The second argument is the CA file to check the broker against; without it the system's
    // certificates apply.
    MqttConnector trusted(p, ca.ca_cert.string());
    ASSERT_TRUE(trusted.open());
    const auto read = next_outcome(trusted);
    ASSERT_TRUE(read) << read.error().message;
    EXPECT_EQ(values_of(*read), std::vector<double>{150.25});

    // The test CA is not among the system's: the broker's certificate is refused.
    MqttConnector untrusted(p);
    // The open succeeds even here, because the certificate is only seen once a read connects.
    ASSERT_TRUE(untrusted.open());
    const auto refused = next_outcome(untrusted);
    ASSERT_FALSE(refused);
    EXPECT_EQ(refused.error().code, HardwareErrorCode::disconnected);
    EXPECT_EQ(refused.error().message.rfind("mqtt: ", 0), 0u) << refused.error().message;

    // What goes out on the wire is a TLS handshake, not a CONNECT carrying the token.
    FirstBytes peer;
    // Only port and time-out change. TLS and the token stay set, so a CONNECT sent in clear would
    // carry the token to this peer.
    p.network.port = static_cast<std::uint16_t>(peer.port());
    p.timeout_ms = 300;
    MqttConnector wire(p, ca.ca_cert.string());
    ASSERT_TRUE(wire.open());
    // The handshake cannot finish, so the result of the read is of no interest. The loop ends once
    // the first bytes have arrived.
    for (int i = 0; i < 100 && peer.so_far().empty(); ++i) (void)wire.read();
    wire.close();
    const std::string& sent = peer.bytes();
    ASSERT_FALSE(sent.empty());
    // 0x16 is the TLS record type for a handshake, whereas an MQTT CONNECT begins with 0x10.
    EXPECT_EQ(sent[0], 0x16) << "a TLS handshake record";
    EXPECT_EQ(sent.find("t0ken-s3cret"), std::string::npos);
}

// A session of the real connector on the fake clock: the broker's answers are real, the waits
// between reads are not.
struct BrokerSession {
    // The hardware:status events in order, each message joined to its state by ": ".
    std::vector<std::string> statuses;  // "connecting", "connecting: [disconnected] mqtt: ..."
    std::vector<std::string> states;    // the diagnostics' state at each wait, as status reads it
    DiagnosticsSnapshot diagnostics;
};

BrokerSession run_session(const HardwareProfile& profile, std::int64_t stop_at_ms) {
    // The fake world needs a script to be constructed, but its devices are not used: connect is
    // replaced below.
    brovika::testing::Script unused;
    brovika::testing::FakeWorld world(unused);
    auto stop = std::make_shared<StopFlag>();
    auto diag = std::make_shared<SessionDiagnostics>();
    // Fake time, in milliseconds. Raising the flag is what ends the session, so without it the run
    // below would not return.
    world.stop_at(stop_at_ms, stop);
    BrokerSession out;
    // Called at each wait of the session, which makes it the place to sample the state that
    // another reader would see between events.
    world.on_sleep = [&](std::int64_t) {
        std::lock_guard lock(diag->mutex);
        out.states.push_back(diag->state);
    };
    SessionEnv env = world.env();
    // Swaps in the real factory after the environment is built; clock and waits stay fake.
    env.connect = create_connector;
    run_hardware_session(env, profile, stop, diag, true);
    for (const auto& e : world.events) {
        if (e.name != "hardware:status") continue;
        std::string shown = e.payload["state"].get<std::string>();
        // An event without a message holds something other than a string here, and get would throw
        // on it.
        if (e.payload["message"].is_string())
            shown += ": " + e.payload["message"].get<std::string>();
        out.statuses.push_back(shown);
    }
    std::lock_guard lock(diag->mutex);
    out.diagnostics = diag->snapshot();
    return out;
}

TEST(MqttSession, ConnectedOnlyOnceTheBrokerAcceptsTheSession) {
    // A directory for each broker, so that the files of the two do not collide while both run.
    testing::TempDir guarded_dir("brovika-mqtt"), open_dir("brovika-mqtt");
    Broker guarded(guarded_dir.path(), Broker::Options{nullptr, {{"roaster-7", "right"}}});
    Broker open_broker(open_dir.path(), Broker::Options{});
    struct Case {
        const char* name;
        HardwareProfile profile;
        bool connects;
        std::int64_t stop_at_ms;  // an accepted session's reads each wait out the time-out
    } cases[] = {
        {"no broker", mqtt_profile(free_port()), false, 8000},
        {"refused in CONNACK", mqtt_profile(guarded.port()), false, 8000},
        {"accepted", mqtt_profile(open_broker.port()), true, 2500},
    };
    // The client id is sent as the user name, so the guarded broker sees a known user with a wrong
    // password.
    cases[1].profile.network.client_id = "roaster-7";
    cases[1].profile.network.auth_token = "wrong";
    for (auto& c : cases) {
        SCOPED_TRACE(c.name);
        c.profile.read_interval_ms = 1000;
        const auto r = run_session(c.profile, c.stop_at_ms);
        // At least two entries keep the first, the second and the last status valid to read below.
        ASSERT_GE(r.statuses.size(), 2u) << ::testing::PrintToString(r.statuses);
        EXPECT_EQ(r.statuses.front(), "connecting");
        EXPECT_EQ(r.statuses.back(), "idle");
        const auto connected = std::count(r.statuses.begin(), r.statuses.end(), "connected");
        if (c.connects) {
            EXPECT_EQ(connected, 1) << ::testing::PrintToString(r.statuses);
            EXPECT_EQ(r.statuses[1], "connected") << "after the first read, with nothing between";
            continue;
        }
        // Every refusal keeps it connecting, with the broker's answer; never connected, never
        // a link lost that was never had.
        EXPECT_EQ(connected, 0) << ::testing::PrintToString(r.statuses);
        // The diagnostics are checked apart from the events, as a state could be set between waits
        // without an event being sent.
        EXPECT_EQ(std::count(r.states.begin(), r.states.end(), "connected"), 0)
            << ::testing::PrintToString(r.states);
        int refusals = 0;
        for (const auto& s : r.statuses) {
            SCOPED_TRACE(s);
            EXPECT_TRUE(s == "idle" || s.starts_with("connecting")) << s;
            if (s.starts_with("connecting: [disconnected] mqtt: ")) ++refusals;
        }
        // One refusal must not end the session: within 8000 ms of fake time it has to have tried
        // at least three times.
        EXPECT_GE(refusals, 3);
        // Reconnects count only after a connection has been made, so repeated first attempts leave
        // this at zero.
        EXPECT_EQ(r.diagnostics.reconnects, 0u);
        ASSERT_TRUE(r.diagnostics.last_error);
        EXPECT_NE(r.diagnostics.last_error->find("mqtt: "), std::string::npos)
            << *r.diagnostics.last_error;
    }
}

}  // namespace
}  // namespace brovika::hardware
