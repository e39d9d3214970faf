/*
 * Builds the JavaScript that links the page to the program by filling placeholders in a fixed
 * template. In the page, invoke packs the command, its arguments and the key into one message for
 * the "ipc" handler, then parses the JSON text that comes back. Events take the other direction:
 * the dispatch function walks a batch of name and payload pairs and calls the listeners registered
 * under each name. The optional link code calls the same invoke, so an external link travels the
 * same path as any other command. The C++ side keeps no state between calls.
 */
#include "shell/bridge_script.hpp"

#include <string>

#include "shell/intake.hpp"

namespace brovika::shell {
namespace {

// Everything the bridge needs is captured at document start, before any page script runs, so a
// page that later replaces window.webkit, JSON or Promise methods cannot read the key or
// intercept answers.
constexpr std::string_view kBridge = R"JS((() => {
  'use strict';
  const KEY = '@KEY@';
  // The program's bound of one message. Every UTF-16 unit is at least one byte of UTF-8, so a
  // longer text is refused here, before WebKit copies it into the program; the program bounds
  // the rest.
  const MAX_BYTES = @MAX_BYTES@;
  const TOO_LARGE = '@TOO_LARGE@';
  // No code of ours compiles WebAssembly, and this WebKit lets it past the CSP: page script gets
  // no way to it.
  delete window.WebAssembly;
  // A frame of the page's own origin is a global of its own, with its own WebAssembly. The CSP
  // lets no frame load anything, but an empty frame still gets a global: the shell's frame
  // script takes it as that global starts, and a frame's window or document loses it here
  // whenever page script asks for it, for a frame that script never reached.
  for (const Frame of [window.HTMLIFrameElement, window.HTMLFrameElement,
                       window.HTMLObjectElement]) {
    if (!Frame) continue;
    for (const name of ['contentWindow', 'contentDocument']) {
      const described = Object.getOwnPropertyDescriptor(Frame.prototype, name);
      if (!described || !described.get) continue;
      const get = described.get;
      Object.defineProperty(Frame.prototype, name, {
        configurable: false,
        enumerable: described.enumerable,
        get() {
          const value = get.call(this);
          const global = name === 'contentWindow' ? value : value && value.defaultView;
          if (global) {
            try {
              delete global.WebAssembly;
            } catch (e) {}
          }
          return value;
        },
      });
    }
  }
  const handlers = window.webkit && window.webkit.messageHandlers;
  const channel = handlers && handlers.ipc;
  if (!channel) return;
  const post = channel.postMessage.bind(channel);
  const stringify = JSON.stringify;
  const parse = JSON.parse;
  const freeze = Object.freeze;
  const define = Object.defineProperty;
  const isView = ArrayBuffer.isView;
  // Looked up at each line, so that the page's forwarding of its console to the program's log
  // keeps the bridge's own failures too; they carry neither the key nor an answer.
  const consoleError = (...parts) => console.error(...parts);
  const listeners = new Map();

  // Callers get the error text itself: WebKit rejects with an Error carrying it as its message.
  const toText = (e) => {
    if (typeof e === 'string') return e;
    if (e !== null && typeof e === 'object' && typeof e.message === 'string') return e.message;
    return String(e);
  };
  // Answers arrive as JSON text, so their members keep the order the command wrote them in.
  const INVALID = 'internal error: the command answered invalid JSON';
  const fromText = (text) => {
    try {
      return parse(text);
    } catch (e) {
      throw INVALID;
    }
  };

  // WebKit hands typed arrays to the native side as plain objects, so byte buffers travel as
  // base64 text in their own member.
  const B64 = 'ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/';
  const toBase64 = (u8) => {
    const out = [];
    let i = 0;
    for (; i + 2 < u8.length; i += 3) {
      const n = (u8[i] << 16) | (u8[i + 1] << 8) | u8[i + 2];
      out.push(B64[n >> 18] + B64[(n >> 12) & 63] + B64[(n >> 6) & 63] + B64[n & 63]);
    }
    if (i < u8.length) {
      const n = (u8[i] << 16) | ((i + 1 < u8.length ? u8[i + 1] : 0) << 8);
      out.push(B64[n >> 18] + B64[(n >> 12) & 63] +
               (i + 1 < u8.length ? B64[(n >> 6) & 63] : '=') + '=');
    }
    return out.join('');
  };

  // Args travel as plain JSON values (a reactive proxy or a Date becomes what JSON.stringify
  // makes of it).
  const toMessage = (cmd, args) => {
    if (args instanceof ArrayBuffer) args = new Uint8Array(args);
    else if (isView(args)) args = new Uint8Array(args.buffer, args.byteOffset, args.byteLength);
    if (args instanceof Uint8Array) {
      if (Math.ceil(args.length / 3) * 4 + cmd.length > MAX_BYTES) throw TOO_LARGE;
      return { cmd, args: null, bytes: toBase64(args), key: KEY };
    }
    // Sent as JSON text: the native side bounds its size before it parses anything.
    const text = args === undefined ? undefined : stringify(args);
    if (text !== undefined && text.length + cmd.length > MAX_BYTES) throw TOO_LARGE;
    return { cmd, args: text === undefined ? null : text, key: KEY };
  };

  function invoke(cmd, args) {
    if (typeof cmd !== 'string') {
      return Promise.reject('invoke: the command name must be a string');
    }
    let sent;
    try {
      sent = post(toMessage(cmd, args));
    } catch (e) {
      return Promise.reject(toText(e));
    }
    return Promise.resolve(sent).then(fromText, (e) => {
      throw toText(e);
    });
  }

  // Handlers are called with the event's payload (the parsed JSON value).
  function listen(event, handler) {
    if (typeof event !== 'string' || typeof handler !== 'function') {
      throw new TypeError('listen: expected an event name and a handler function');
    }
    let set = listeners.get(event);
    if (!set) {
      set = new Set();
      listeners.set(event, set);
    }
    const entry = (payload) => handler(payload);
    set.add(entry);
    return () => {
      set.delete(entry);
    };
  }

  function dispatchOne(event, payloadText) {
    const set = listeners.get(event);
    if (!set || set.size === 0) return;
    let payload;
    try {
      payload = parse(payloadText);
    } catch (e) {
      consoleError('[bridge] event', event, 'carried invalid JSON');
      return;
    }
    for (const entry of Array.from(set)) {
      try {
        entry(payload);
      } catch (e) {
        consoleError('[bridge] listener for', event, 'failed:', e);
      }
    }
  }

  define(window, '__BROVIKA__', {
    value: freeze({ invoke, listen }),
    writable: false,
    configurable: false,
    enumerable: false,
  });
  // A batch is every event the shell queued since its last delivery: `count` texts keyed by
  // position, name, payload, name, payload, ...; each event still reaches its listeners on its
  // own, in order.
  function dispatch(events, count) {
    if (events === null || typeof events !== 'object') return;
    for (let i = 0; i + 1 < count; i += 2) dispatchOne(events[i], events[i + 1]);
  }

  define(window, '__BROVIKA_DISPATCH__', {
    value: dispatch,
    writable: false,
    configurable: false,
    enumerable: false,
  });
@LINKS@
})();
)JS";

// A click the page left alone, primary button, no Meta or Alt, on a link that opens in a new
// window (target _blank, or Ctrl/Shift held) to http, https, mailto or tel: the system's
// handler opens it instead of the web view. Listening on window lets the page's own handlers
// run (and cancel) first.
constexpr std::string_view kLinks = R"JS(
  const EXTERNAL = ['http:', 'https:', 'mailto:', 'tel:'];
  window.addEventListener('click', (e) => {
    if (e.defaultPrevented || e.button !== 0 || e.metaKey || e.altKey) return;
    const path = typeof e.composedPath === 'function' ? e.composedPath() : [];
    const link = path.find((n) => n instanceof HTMLAnchorElement && n.href);
    if (!link) return;
    if (!(link.target === '_blank' || e.ctrlKey || e.shiftKey)) return;
    let url;
    try {
      url = new URL(link.href, window.location.href);
    } catch (err) {
      return;
    }
    if (!EXTERNAL.includes(url.protocol)) return;
    e.preventDefault();
    invoke('plugin:opener|open_url', { url: url.href }).catch((err) =>
      consoleError('[opener] could not open', url.href, err),
    );
  });)JS";

// Fills the first occurrence only, which is enough because each placeholder stands once in the
// template. A name that is not found leaves the text unchanged without any error, so renaming a
// placeholder means changing both the template and the call in bridge_script.
void replace(std::string& text, std::string_view what, std::string_view with) {
    auto at = text.find(what);
    // The test is needed because std::string::replace throws std::out_of_range when given npos as
    // its position.
    if (at != std::string::npos) text.replace(at, what.size(), with);
}

}  // namespace

// The key and the refusal text land inside single-quoted JavaScript literals without escaping, so
// neither may contain a single quote, a backslash or a line break. The returned source holds the
// key in plain text; writing it to a log would give the key away.
std::string bridge_script(std::string_view key, bool intercept_links, std::size_t max_bytes) {
    std::string script(kBridge);
    // The link code is placed inside the bridge's closure, after invoke and consoleError are
    // defined, because it uses both. It cancels the click before it calls plugin:opener|open_url,
    // so turn it on only where that command is answered; otherwise the link does nothing but log
    // an error. When it is off, the placeholder must still be removed, since a leftover "@LINKS@"
    // is a syntax error that would stop the whole script from running.
    replace(script, "@LINKS@", intercept_links ? kLinks : std::string_view());
    // Every message that invoke sends carries this value, for JSON arguments and byte buffers
    // alike. The page gets only the functions that close over it.
    replace(script, "@KEY@", key);
    // Becomes a bare number that the page compares with the command's length plus the length of
    // the argument text. Bytes count at their base64 size: with a bound of 20 and the command
    // "save", 12 bytes make 16 characters and 16 + 4 = 20 passes, while 13 bytes make 20
    // characters and 24 is refused.
    replace(script, "@MAX_BYTES@", std::to_string(max_bytes));
    // toMessage throws this text as a plain string and toText returns strings unchanged, so the
    // caller's promise rejects with exactly kTooLarge.
    replace(script, "@TOO_LARGE@", kTooLarge);
    return script;
}

// Takes the bound from the intake's own constant, so the page's check follows whenever that value
// changes.
std::string bridge_script(std::string_view key, bool intercept_links) {
    return bridge_script(key, intercept_links, kMaxMessageBytes);
}

}  // namespace brovika::shell
