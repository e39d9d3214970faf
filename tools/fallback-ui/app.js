// Shows that the bridge answers: the shell's version and the router's verdict on a probe.
const bridge = window.__BROVIKA__;
const show = (id, text) => { document.getElementById(id).textContent = text; };
if (!bridge) {
  show('version', 'not inside the shell');
  show('bridge', 'absent');
} else {
  bridge.invoke('plugin:app|version').then((v) => show('version', v), (e) => show('version', e.message));
  bridge.invoke('settings_all').then(
    () => show('bridge', 'ok'),
    (e) => show('bridge', `answered: ${e.message}`),
  );
}
