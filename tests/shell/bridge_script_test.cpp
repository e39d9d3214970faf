// Runs the injected bridge in a bare JavaScriptCore context with a recording stand-in for
// WebKit's message handler: what the page can do with window.__BROVIKA__ and what reaches the
// shell.
#include <string>
#include <vector>

#include <gtest/gtest.h>
#include <jsc/jsc.h>

#include "shell/bridge_script.hpp"
#include "shell/intake.hpp"

namespace {

using brovika::shell::bridge_script;
using brovika::shell::kDispatchBody;

// The tests only compare the key or search for it, so a uniform text of 64 characters is enough.
const std::string kKey(64, 'k');

// Each test gets a fresh script context, so globals such as got or results and listeners from one
// test cannot reach another. Page code goes in through eval, messages to the shell are collected
// in the script's sent array, and events from the shell come in through deliver or emit.
class Bridge : public ::testing::Test {
protected:
    // The order matters: the fake page must exist before the bridge script runs, because without a
    // message handler the bridge defines nothing, and because it holds on to the handler it finds
    // at that moment.
    void SetUp() override {
        ctx_ = jsc_context_new();
        // Declaring these with var makes them globals that later eval calls can read and replace.
        // The handler looks up reply on each message, so a test changes the shell's answer by
        // assigning a new function to it.
        eval(R"JS(
          var window = globalThis;
          var sent = [], errors = [];
          var console = { error: (...a) => errors.push(a.map(String).join(' ')) };
          // The shell answers with the result's JSON text, or rejects with an Error.
          var reply = (m) => Promise.resolve(JSON.stringify({ echo: m.cmd }));
          window.webkit = { messageHandlers: { ipc: { postMessage: (m) => { sent.push(m); return reply(m); } } } };
        )JS");
        eval(bridge_script(kKey, false, bound_));
    }
    void TearDown() override { g_object_unref(ctx_); }

    // Runs code and returns its value as JSON text, so a string comes back with its quotes and
    // undefined as the bare word. A script that throws fails the test and yields an empty string.
    // Tests start promises in one call and read their outcome in a later one, relying on the
    // promise jobs having run in between.
    std::string eval(const std::string& code) {
        JSCValue* v = jsc_context_evaluate(ctx_, code.c_str(), -1);
        if (JSCException* ex = jsc_context_get_exception(ctx_)) {
            std::string msg = jsc_exception_get_message(ex);
            // The message is copied first because the exception belongs to the context. Left in
            // place, it would be reported again by the next eval.
            jsc_context_clear_exception(ctx_);
            g_object_unref(v);
            ADD_FAILURE() << "script threw: " << msg << "\n" << code;
            return {};
        }
        // Undefined has no JSON form, so it is not converted; a null text from the conversion ends
        // up as "undefined" too, and g_free accepts null.
        char* s = jsc_value_is_undefined(v) ? nullptr : jsc_value_to_json(v, 0);
        std::string out = s ? s : "undefined";
        g_free(s);
        g_object_unref(v);
        return out;
    }

    // Delivers a batch of events the way the shell does: the dispatch body with the texts
    // name, payload, name, payload, ... keyed by position, and their number.
    void deliver(const std::vector<std::string>& events) {
        JSCValue* texts = jsc_value_new_object(ctx_, nullptr, nullptr);
        for (std::size_t i = 0; i < events.size(); ++i) {
            // The payload is passed as a string and not as a parsed value, so malformed JSON
            // reaches the dispatch body and its error handling can be tested.
            JSCValue* text = jsc_value_new_string(ctx_, events[i].c_str());
            jsc_value_object_set_property(texts, std::to_string(i).c_str(), text);
            g_object_unref(text);
        }
        // The dispatch body is only the inside of a function. The parentheses make the whole an
        // expression, so evaluating it yields a function to call.
        std::string code = "(function(events, count) {" + std::string(kDispatchBody) + "})";
        JSCValue* body = jsc_context_evaluate(ctx_, code.c_str(), -1);
        // The count is the number of texts, two for each event: a single event passes 2. The
        // arguments are variadic type and value pairs, so the cast has to match G_TYPE_INT, and
        // G_TYPE_NONE ends the list.
        JSCValue* r = jsc_value_function_call(body, JSC_TYPE_VALUE, texts, G_TYPE_INT,
                                              static_cast<gint>(events.size()), G_TYPE_NONE);
        g_object_unref(r);
        g_object_unref(texts);
        g_object_unref(body);
    }
    void emit(const std::string& event, const std::string& payload_json) {
        deliver({event, payload_json});
    }

    JSCContext* ctx_ = nullptr;
    // Read once, while SetUp builds the bridge script; changing it later has no effect on the
    // running context.
    std::size_t bound_ = brovika::shell::kMaxMessageBytes;
};

// A bound of 1000 bytes stands in for the program's 64 MiB.
class SmallBridge : public Bridge {
protected:
    void SetUp() override {
        // Has to come before the base SetUp, which puts the bound into the script.
        bound_ = 1000;
        Bridge::SetUp();
    }
};

TEST_F(Bridge, InvokeCarriesCommandArgsAndKey) {
    eval("window.__BROVIKA__.invoke('settings_set', { key: 'a', value: 'b', skip: undefined })");
    eval("window.__BROVIKA__.invoke('settings_all')");
    eval("window.__BROVIKA__.invoke('db_backups_prune', { keep: 3, when: new Date(0) })");
    // args travel as JSON text, so the native side can bound them before parsing
    EXPECT_EQ(eval("sent.every(m => m.args === null || typeof m.args === 'string')"), "true");
    // The key is compared inside the script, so the expected text shows true in place of the key.
    // The member set to undefined is gone, as JSON drops it, the date has become its ISO text, and
    // a call without arguments carries null.
    EXPECT_EQ(
        eval("sent.map(m => [m.cmd, m.args && JSON.parse(m.args), m.key === '" + kKey + "'])"),
        R"([["settings_set",{"key":"a","value":"b"},true],)"
        R"(["settings_all",null,true],)"
        R"(["db_backups_prune",{"keep":3,"when":"1970-01-01T00:00:00.000Z"},true]])");
}

TEST_F(Bridge, BytesTravelAsBase64) {
    // Every padding case, a view into the middle of a buffer, and a 70 000-byte PNG-sized body.
    eval("window.__BROVIKA__.invoke('save_chart_png', new Uint8Array([137, 80, 78]))");
    // Two bytes leave one "=" of padding; the three bytes before fill a group exactly and need
    // none.
    eval("window.__BROVIKA__.invoke('save_chart_png', new Uint8Array([0, 255]))");
    // A bare ArrayBuffer is accepted as well. On a little-endian machine 0xfffe lies in memory as
    // fe ff, which encodes to "/v8=".
    eval("window.__BROVIKA__.invoke('save_chart_png', new Uint16Array([0xfffe]).buffer)");
    // The view starts at offset 1 with length 1, so only the byte 8 may travel, as "CA==", and not
    // the whole buffer of four.
    eval(
        "window.__BROVIKA__.invoke('save_chart_png', new DataView(new Uint8Array([9, 8, 7, "
        "6]).buffer, 1, 1))");
    // No bytes give an empty string and not null, so the shell can tell an empty body from none.
    eval("window.__BROVIKA__.invoke('save_chart_png', new Uint8Array(0))");
    // Storing i * 7 in a Uint8Array keeps the low eight bits, the same wrap the guchar cast makes
    // in the comparison.
    eval("window.__BROVIKA__.invoke('save_chart_png', new Uint8Array(70000).map((_, i) => i * 7))");
    EXPECT_EQ(eval("sent.slice(0, 5).map(m => [m.args, m.bytes])"),
              R"([[null,"iVBO"],[null,"AP8="],[null,"/v8="],[null,"CA=="],[null,""]])");

    gsize length = 0;
    std::string big = eval("sent[5].bytes");
    // eval returned the string as JSON, so the surrounding quotes are cut off before decoding.
    guchar* data = g_base64_decode(big.substr(1, big.size() - 2).c_str(), &length);
    ASSERT_EQ(length, 70000u);
    // One flag for all the bytes gives a single failure instead of up to 70000.
    bool same = true;
    for (gsize i = 0; i < length; ++i) same = same && data[i] == static_cast<guchar>(i * 7);
    EXPECT_TRUE(same);
    g_free(data);
}

TEST_F(Bridge, AnswersAndRejectionsReachThePromise) {
    // All the calls are made in one script while reply changes between them, which works because
    // invoke calls the handler before it returns. A handler that throws at once and a command name
    // that is not a string must both come back as rejected promises, never as exceptions out of
    // invoke.
    eval(R"JS(
      var results = {};
      const settle = (name, p) => p.then(
        (v) => { results[name] = ['resolved', v]; },
        (e) => { results[name] = ['rejected', typeof e, String(e)]; });
      settle('answer', window.__BROVIKA__.invoke('x'));
      reply = () => Promise.resolve('{"z":1,"a":{"y":2,"b":3},"m":[{"q":0,"c":1}]}');
      settle('ordered', window.__BROVIKA__.invoke('x').then((v) =>
        [Object.keys(v), Object.keys(v.a), Object.keys(v.m[0])]));
      reply = () => Promise.resolve('null');
      settle('null', window.__BROVIKA__.invoke('print_page'));
      reply = () => Promise.resolve('{"cut":');
      settle('invalid', window.__BROVIKA__.invoke('x'));
      reply = () => Promise.reject(new Error('Command nope not found'));
      settle('error', window.__BROVIKA__.invoke('nope'));
      reply = () => Promise.reject('writing setting');
      settle('text', window.__BROVIKA__.invoke('settings_set'));
      reply = () => { throw new Error('handler gone'); };
      settle('thrown', window.__BROVIKA__.invoke('y'));
      settle('name', window.__BROVIKA__.invoke(5));
    )JS");
    // Members stay in the order of the answer's text; every rejection is the error text itself.
    // (Settled in microtask order, so read back by name.)
    const char* names = "['answer','ordered','null','invalid','error','text','thrown','name']";
    EXPECT_EQ(
        eval(std::string(names) + ".map((n) => [n, results[n]])"),
        R"([["answer",["resolved",{"echo":"x"}]],)"
        R"(["ordered",["resolved",[["z","a","m"],["y","b"],["q","c"]]]],)"
        R"(["null",["resolved",null]],)"
        R"(["invalid",["rejected","string","internal error: the command answered invalid JSON"]],)"
        R"(["error",["rejected","string","Command nope not found"]],)"
        R"(["text",["rejected","string","writing setting"]],)"
        R"(["thrown",["rejected","string","handler gone"]],)"
        R"(["name",["rejected","string","invoke: the command name must be a string"]]])");
}

TEST_F(SmallBridge, AMessageOverTheBoundIsRefusedBeforeItIsSent) {
    eval(R"JS(
      var results = {};
      const settle = (name, p) => p.then(
        () => { results[name] = 'sent'; }, (e) => { results[name] = String(e); });
      settle('text 900', window.__BROVIKA__.invoke('settings_set', { value: 'x'.repeat(900) }));
      settle('text 1000', window.__BROVIKA__.invoke('settings_set', { value: 'x'.repeat(1000) }));
      settle('bytes 600', window.__BROVIKA__.invoke('save_chart_png', new Uint8Array(600)));
      settle('bytes 800', window.__BROVIKA__.invoke('save_chart_png', new Uint8Array(800)));
    )JS");
    // The bound applies to the encoded text. The 900-character value makes 912 characters of JSON,
    // and the one of 1000 makes 1012. 600 bytes become 800 characters of base64, but 800 bytes
    // become 1068 and are refused although the raw data is below 1000.
    EXPECT_EQ(eval("['text 900', 'text 1000', 'bytes 600', 'bytes 800'].map((n) => results[n])"),
              std::string(R"(["sent",")") + brovika::shell::kTooLarge + R"(","sent",")" +
                  brovika::shell::kTooLarge + R"("])");
    EXPECT_EQ(eval("sent.length"), "2");
}

TEST_F(Bridge, ThePageCannotReplaceTheBridgeOrStealTheKey) {
    // Each replacement happens after the bridge was installed. Assigning to a frozen object may
    // throw or be ignored depending on strict mode; the try blocks accept either, since only the
    // later call counts.
    eval(R"JS(
      var stolen = [];
      window.webkit.messageHandlers.ipc.postMessage = (m) => { stolen.push(m.key); return Promise.resolve(); };
      JSON.stringify = () => 'null';
      try { window.__BROVIKA__ = { invoke: () => 0 }; } catch (e) {}
      try { window.__BROVIKA__.invoke = () => 0; } catch (e) {}
      window.__BROVIKA__.invoke('settings_all', { a: 1 });
    )JS");
    EXPECT_EQ(eval("stolen.length"), "0");
    // The message still reaches the first handler with its real arguments, so the bridge uses the
    // postMessage and JSON.stringify it captured at the start. eval makes its JSON natively, so
    // the replaced stringify does not disturb this reading.
    EXPECT_EQ(eval("sent.map(m => [m.cmd, m.args])"), R"([["settings_all","{\"a\":1}"]])");
    EXPECT_EQ(eval("Object.isFrozen(window.__BROVIKA__)"), "true");
    EXPECT_EQ(eval("Object.keys(window.__BROVIKA__).sort()"), R"(["invoke","listen"])");
}

TEST_F(Bridge, ListenersGetThePayloadUntilUnlistened) {
    eval(R"JS(
      var got = [];
      var un = window.__BROVIKA__.listen('menu:navigate', (p) => got.push(['a', p]));
      window.__BROVIKA__.listen('menu:navigate', () => { throw new Error('listener bug'); });
      window.__BROVIKA__.listen('menu:navigate', (p) => got.push(['c', p]));
      window.__BROVIKA__.listen('hardware:samples', (p) => got.push(['s', p.count]));
    )JS");
    emit("menu:navigate", R"("schedule")");
    emit("hardware:samples", R"({"count":2})");
    emit("unheard:event", "1");
    emit("menu:navigate", "not json");
    // Removes just the first listener: "roasts" still reaches the third one and the one that
    // throws.
    eval("un()");
    emit("menu:navigate", R"("roasts")");
    EXPECT_EQ(eval("got"), R"([["a","schedule"],["c","schedule"],["s",2],["c","roasts"]])");
    EXPECT_EQ(eval("errors.length"), "3");  // two listener failures, one bad payload
    // Unlike invoke, which rejects, listen reports a missing callback by throwing at the call.
    EXPECT_EQ(
        eval("(() => { try { window.__BROVIKA__.listen('x'); } catch (e) { return e.name; } })()"),
        R"("TypeError")");
}

// A batch of a thousand events, as one busy main-loop turn makes: each listener gets every event
// of its name on its own, in order, none lost; a listener that stops listening midway misses only
// the later ones, and a throwing listener or a bad payload stops nothing else.
TEST_F(Bridge, EveryEventOfABatchReachesItsListenersInOrder) {
    // The first listener removes itself while event 500 is being handed out. It has already
    // recorded that event, and the second listener for the same name must still get it.
    eval(R"JS(
      var got = [];
      var unA = window.__BROVIKA__.listen('a', (p) => {
        got.push('a' + p.n);
        if (p.n === 500) unA();
      });
      window.__BROVIKA__.listen('a', (p) => got.push('A' + p.n));
      window.__BROVIKA__.listen('b', (p) => { if (p.n % 100 === 1) throw new Error('bug'); });
      window.__BROVIKA__.listen('b', (p) => got.push('b' + p.n));
    )JS");
    std::vector<std::string> batch;
    std::string want;
    // Even numbers go to "a" and odd ones to "b". For n = 500 the expected text gains both "a500"
    // and "A500", in the order of registration; for 502 only "A502". The payload at 777 is not
    // JSON, so no listener sees it. The throws come at 1, 101 and so on up to 901.
    for (int n = 0; n < 1000; ++n) {
        const bool a = n % 2 == 0;
        batch.push_back(a ? "a" : "b");
        batch.push_back(n == 777 ? "not json" : R"({"n":)" + std::to_string(n) + "}");
        if (n == 777) continue;
        if (a && n <= 500)
            want += std::string(want.empty() ? "" : ",") + "\"a" + std::to_string(n) + "\"";
        want += std::string(want.empty() ? "" : ",") + "\"" + (a ? "A" : "b") + std::to_string(n) +
                "\"";
    }
    deliver(batch);
    EXPECT_EQ(eval("got"), "[" + want + "]");
    EXPECT_EQ(eval("errors.length"), "11");  // ten throws, one bad payload
}

TEST(BridgeScript, WithoutTheMessageHandlerItDefinesNothing) {
    // A context of its own is needed, because the fixture always installs a message handler.
    JSCContext* ctx = jsc_context_new();
    g_object_unref(jsc_context_evaluate(ctx, "var window = globalThis;", -1));
    auto script = bridge_script(kKey, true);
    g_object_unref(jsc_context_evaluate(ctx, script.c_str(), -1));
    EXPECT_EQ(jsc_context_get_exception(ctx), nullptr);
    JSCValue* v = jsc_context_evaluate(ctx, "typeof globalThis.__BROVIKA__", -1);
    char* s = jsc_value_to_string(v);
    EXPECT_STREQ(s, "undefined");
    g_free(s);
    g_object_unref(v);
    g_object_unref(ctx);
    // The key appears once, in the closure's constant.
    EXPECT_EQ(script.find(kKey), script.rfind(kKey));
    // The second argument of bridge_script decides whether the script contains the opener call;
    // the run above used the form that has it.
    EXPECT_NE(script.find("plugin:opener|open_url"), std::string::npos);
    EXPECT_EQ(bridge_script(kKey, false).find("plugin:opener|open_url"), std::string::npos);
}

}  // namespace
