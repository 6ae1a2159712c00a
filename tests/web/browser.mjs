// Headless Chromium over the DevTools protocol, and a static server for the page: the little
// the browser test and the figures tool need (no packages).
import { spawn, execFileSync } from 'node:child_process';
import { createServer } from 'node:http';
import { createReadStream, existsSync, statSync } from 'node:fs';
import { extname, join, normalize, resolve } from 'node:path';

const kTypes = {
  '.html': 'text/html; charset=utf-8', '.js': 'text/javascript', '.mjs': 'text/javascript',
  '.wasm': 'application/wasm', '.data': 'application/octet-stream', '.txt': 'text/plain; charset=utf-8',
  '.ttf': 'font/ttf', '.ttc': 'font/collection', '.png': 'image/png',
};

// Serves each mount (URL prefix -> folder) on 127.0.0.1 at a free port.
export async function serve(mounts) {
  const roots = Object.entries(mounts).map(([prefix, dir]) => [prefix, resolve(dir)]);
  const server = createServer((req, res) => {
    const path = decodeURIComponent(new URL(req.url, 'http://x').pathname);
    for (const [prefix, root] of roots) {
      if (!path.startsWith(prefix)) continue;
      let file = normalize(join(root, path.slice(prefix.length)));
      if (!file.startsWith(root)) break;
      if (existsSync(file) && statSync(file).isDirectory()) file = join(file, 'index.html');
      if (!existsSync(file)) break;
      res.writeHead(200, { 'Content-Type': kTypes[extname(file)] || 'application/octet-stream', 'Cache-Control': 'no-store' });
      createReadStream(file).pipe(res);
      return;
    }
    res.writeHead(404).end('not found');
  });
  await new Promise((ok) => server.listen(0, '127.0.0.1', ok));
  return { url: `http://127.0.0.1:${server.address().port}`, close: () => server.close() };
}

export function findChromium() {
  if (process.env.MINIGAMES_CHROMIUM) return process.env.MINIGAMES_CHROMIUM;
  for (const name of ['chromium', 'chromium-browser', 'google-chrome']) {
    try {
      return execFileSync('sh', ['-c', `command -v ${name}`], { encoding: 'utf8' }).trim();
    } catch {
      // next name
    }
  }
  throw new Error('no Chromium on PATH (tools/setup_deps.sh --web installs it; MINIGAMES_CHROMIUM names another)');
}

// One headless browser on its own profile folder (kept by the caller, so a later launch on the
// same folder finds the same storage). The protocol runs over the pipe Chromium opens on file
// descriptors 3 (to it) and 4 (from it): no port to find, and no WebSocket client needed.
export async function launch(profileDir) {
  const args = ['--headless=new', '--disable-gpu', '--no-first-run', '--no-default-browser-check',
    '--disable-background-networking', '--disable-component-update', '--disable-sync', '--disable-quic',
    '--disable-features=Translate,MediaRouter', '--mute-audio', '--remote-debugging-pipe',
    `--user-data-dir=${profileDir}`, 'about:blank'];
  if (process.getuid?.() === 0) args.unshift('--no-sandbox');
  const child = spawn(findChromium(), args, { stdio: ['ignore', 'ignore', 'pipe', 'pipe', 'pipe'] });
  let stderr = '';
  child.stderr.on('data', (d) => { stderr += d; });
  const browser = new Browser(child);
  const started = await Promise.race([
    browser.send('Browser.getVersion').then(() => true),
    new Promise((ok) => child.once('exit', () => ok(false))),
  ]);
  if (!started) throw new Error(`chromium ended at start: ${stderr.slice(-2000)}`);
  return browser;
}

class Browser {
  constructor(child) {
    this.child = child;
    this.nextId = 1;
    this.calls = new Map();
    this.sessions = new Map();
    let pending = '';
    child.stdio[4].setEncoding('utf8');
    child.stdio[4].on('data', (chunk) => {
      pending += chunk;
      for (let end = pending.indexOf('\0'); end >= 0; end = pending.indexOf('\0')) {
        const text = pending.slice(0, end);
        pending = pending.slice(end + 1);
        this.receive(JSON.parse(text));
      }
    });
    child.once('exit', () => {
      for (const call of this.calls.values()) call.fail(new Error(`${call.method}: the browser ended`));
      this.calls.clear();
    });
  }

  receive(message) {
    if (message.id !== undefined) {
      const call = this.calls.get(message.id);
      this.calls.delete(message.id);
      if (!call) return;
      if (message.error) call.fail(new Error(`${call.method}: ${message.error.message}`));
      else call.ok(message.result);
      return;
    }
    const tab = this.sessions.get(message.sessionId);
    if (tab) tab.event(message.method, message.params);
  }

  send(method, params = {}, sessionId = undefined) {
    const id = this.nextId++;
    const message = { id, method, params };
    if (sessionId) message.sessionId = sessionId;
    return new Promise((ok, fail) => {
      this.calls.set(id, { ok, fail, method });
      this.child.stdio[3].write(`${JSON.stringify(message)}\0`);
    });
  }

  // A new tab of width x height CSS pixels (device pixel ratio dpr) showing url; initScript
  // runs in the page before its own scripts.
  async open(url, { width = 540, height = 960, dpr = 1, initScript = null } = {}) {
    const { targetId } = await this.send('Target.createTarget', { url: 'about:blank' });
    const { sessionId } = await this.send('Target.attachToTarget', { targetId, flatten: true });
    const tab = new Tab(this, targetId, sessionId);
    this.sessions.set(sessionId, tab);
    await tab.send('Runtime.enable');
    await tab.send('Page.enable');
    await tab.send('Emulation.setDeviceMetricsOverride', { width, height, deviceScaleFactor: dpr, mobile: false });
    // A tab in the background gets no animation frames, and the game draws on them.
    await tab.send('Emulation.setFocusEmulationEnabled', { enabled: true });
    await tab.send('Page.bringToFront');
    if (initScript) await tab.send('Page.addScriptToEvaluateOnNewDocument', { source: initScript });
    await tab.send('Page.navigate', { url });
    return tab;
  }

  // Closes the browser the way a player's window manager does (SIGTERM) and waits for it.
  async close() {
    if (this.child.exitCode !== null) return;
    const ended = new Promise((ok) => this.child.once('exit', ok));
    this.child.kill('SIGTERM');
    await ended;
  }
}

class Tab {
  constructor(browser, targetId, sessionId) {
    this.browser = browser;
    this.targetId = targetId;
    this.sessionId = sessionId;
    this.lines = [];  // every console line, in order
    this.waiters = [];
  }

  send(method, params = {}) { return this.browser.send(method, params, this.sessionId); }

  event(method, params) {
    if (method === 'Runtime.consoleAPICalled') {
      const text = params.args.map((a) => (a.value !== undefined ? String(a.value) : a.description || '')).join(' ');
      this.lines.push(text);
    } else if (method === 'Runtime.exceptionThrown') {
      this.lines.push(`[page exception] ${params.exceptionDetails.exception?.description || params.exceptionDetails.text}`);
    } else {
      return;
    }
    for (const w of this.waiters.slice()) w();
  }

  // Waits for a console line matching re; the limit only keeps a broken page from hanging CI.
  waitForLine(re, { limitSeconds = 120 } = {}) {
    return new Promise((ok, fail) => {
      const check = () => {
        const line = this.lines.find((l) => re.test(l));
        const broken = this.lines.find((l) => l.startsWith('[page exception]'));
        if (line === undefined && broken === undefined) return false;
        this.waiters = this.waiters.filter((w) => w !== check);
        clearTimeout(timer);
        if (line === undefined) fail(new Error(`${broken} (waiting for ${re}; lines: ${this.lines.join(' | ')})`));
        else ok(line);
        return true;
      };
      const timer = setTimeout(() => {
        this.waiters = this.waiters.filter((w) => w !== check);
        fail(new Error(`no console line like ${re} (last lines: ${this.lines.slice(-15).join(' | ')})`));
      }, limitSeconds * 1000);
      if (!check()) this.waiters.push(check);
    });
  }

  async evaluate(expression) {
    const { result, exceptionDetails } = await this.send('Runtime.evaluate', { expression, awaitPromise: true, returnByValue: true });
    if (exceptionDetails) throw new Error(`page: ${exceptionDetails.exception?.description || exceptionDetails.text}`);
    return result.value;
  }

  async screenshot() {
    const { data } = await this.send('Page.captureScreenshot', { format: 'png' });
    return Buffer.from(data, 'base64');
  }

  close() { return this.browser.send('Target.closeTarget', { targetId: this.targetId }); }
}
