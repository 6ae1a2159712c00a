// The browser build in Debian's Chromium, headless: the page of build/web (tools/web.sh) served
// on 127.0.0.1 with the scripts of tests/web/scripts beside it.
//   node --test tests/web/web_test.mjs
// MINIGAMES_DESKTOP_BINARY names the desktop program whose screenshot the page's is compared
// with (default build/test/minigames).
import { test, before, after } from 'node:test';
import assert from 'node:assert/strict';
import { execFileSync } from 'node:child_process';
import { mkdtempSync, readFileSync, rmSync } from 'node:fs';
import { tmpdir } from 'node:os';
import { dirname, join, resolve } from 'node:path';
import { fileURLToPath } from 'node:url';

import { launch, serve } from './browser.mjs';
import { decodePng, differingShare } from './png.mjs';

const here = dirname(fileURLToPath(import.meta.url));
const root = resolve(here, '../..');
const pageDir = join(root, 'build/web');
const desktop = process.env.MINIGAMES_DESKTOP_BINARY || join(root, 'build/test/minigames');
// Fixed date and seed: the lobby's daily features and every random draw are the same each run.
const fixed = 'seed=7&date=2027-01-04';

const folders = [];
function tempFolder(name) {
  const dir = mkdtempSync(join(tmpdir(), `minigames-web-${name}-`));
  folders.push(dir);
  return dir;
}

let server;
before(async () => {
  server = await serve({ '/scripts/': join(here, 'scripts'), '/': pageDir });
});
after(() => {
  server.close();
  for (const dir of folders) rmSync(dir, { recursive: true, force: true });
});

// Runs a script page to its end: the exit status and every console line.
async function runScript(browser, name, query = '') {
  const tab = await browser.open(`${server.url}/index.html?script=scripts/${name}&${fixed}${query}`);
  const line = await tab.waitForLine(/^\[script\] exit \d+$/);
  return { tab, status: Number(line.split(' ').pop()), lines: tab.lines };
}

async function withBrowser(profile, body) {
  const browser = await launch(profile);
  try {
    return await body(browser);
  } finally {
    await browser.close();
  }
}

test('the lobby\'s first frame looks as it does on the desktop', async () => {
  const work = tempFolder('desktop');
  execFileSync(desktop, ['--headless', '--script', join(here, 'scripts/lobby_frame.txt'), '--data-dir', join(work, 'data'),
    '--seed', '7', '--date', '2027-01-04'], { cwd: work, env: { ...process.env, SDL_VIDEODRIVER: 'dummy', SDL_AUDIODRIVER: 'dummy' } });
  const onDesktop = decodePng(readFileSync(join(work, 'lobby.png')));
  await withBrowser(tempFolder('profile'), async (browser) => {
    const { tab, status, lines } = await runScript(browser, 'lobby_frame.txt');
    assert.equal(status, 0, lines.join('\n'));
    const bytes = Buffer.from(await tab.evaluate('Array.from(Module.FS.readFile("/lobby.png"))'));
    const inBrowser = decodePng(bytes);
    assert.deepEqual([inBrowser.width, inBrowser.height], [onDesktop.width, onDesktop.height]);
    // The same renderer and font code on both sides; only rounding in the two builds differs.
    assert.ok(differingShare(onDesktop, inBrowser) < 0.01, `${(differingShare(onDesktop, inBrowser) * 100).toFixed(2)}% of the pixels differ`);
  });
});

test('a scripted visit opens every game and passes its checks', async () => {
  await withBrowser(tempFolder('profile'), async (browser) => {
    const { status, lines } = await runScript(browser, 'visit.txt');
    assert.equal(status, 0, lines.join('\n'));
    assert.deepEqual(lines.filter((l) => l.startsWith('[error]') || l.startsWith('[page exception]')), []);
  });
});

test('coins survive a reload and a restart of the browser on the same profile', async () => {
  const profile = tempFolder('profile');
  await withBrowser(profile, async (browser) => {
    const set = await runScript(browser, 'set_coins.txt');
    assert.equal(set.status, 0, set.lines.join('\n'));
    await set.tab.close();
    const reloaded = await runScript(browser, 'expect_coins.txt');
    assert.equal(reloaded.status, 0, reloaded.lines.join('\n'));
  });
  await withBrowser(profile, async (browser) => {
    const restarted = await runScript(browser, 'expect_coins.txt');
    assert.equal(restarted.status, 0, restarted.lines.join('\n'));
  });
});

test('a second tab plays without saving, says so, and changes nothing', async () => {
  await withBrowser(tempFolder('profile'), async (browser) => {
    const set = await runScript(browser, 'set_coins.txt');
    assert.equal(set.status, 0, set.lines.join('\n'));
    await set.tab.close();
    const first = await browser.open(`${server.url}/index.html?${fixed}`);
    await first.waitForLine(/^\[web\] first frame$/);
    assert.equal(await first.evaluate('minigamesPage.savingRefused'), 0);

    const second = await browser.open(`${server.url}/index.html?${fixed}`);
    await second.waitForLine(/^\[web\] first frame$/);
    assert.equal(await second.evaluate('minigamesPage.savingRefused'), 1);
    assert.ok(second.lines.some((l) => l.includes('another page of this game holds the saves')), second.lines.join('\n'));
    await second.close();
    const writer = await runScript(browser, 'set_other_coins.txt');
    assert.equal(writer.status, 0, writer.lines.join('\n'));
    await writer.tab.close();
    await first.close();

    const check = await runScript(browser, 'expect_coins.txt');
    assert.equal(check.status, 0, check.lines.join('\n'));
  });
});

for (const [width, height, dpr] of [[540, 960, 1], [390, 844, 3], [1280, 800, 1]]) {
  test(`the live page keeps the layout rule at ${width}x${height} (pixel ratio ${dpr})`, async () => {
    await withBrowser(tempFolder('profile'), async (browser) => {
      const tab = await browser.open(`${server.url}/index.html?${fixed}`, { width, height, dpr });
      await tab.waitForLine(/^\[web\] first frame$/);
      const report = await tab.evaluate('Module.ccall("minigames_layout_report", "string")');
      assert.equal(report, `ok ${width * dpr}x${height * dpr}`);
      assert.deepEqual(tab.lines.filter((l) => l.startsWith('[error]') || l.startsWith('[page exception]')), []);
    });
  });
}

// A host object that notes every request; its showInterstitial throws, as a broken host might.
const recordingHost = `window.hostCalls = [];
window.minigameHost = {
  setKeepScreenOn(on) { hostCalls.push('setKeepScreenOn ' + on); },
  showBanner() { hostCalls.push('showBanner'); },
  hideBanner() { hostCalls.push('hideBanner'); },
  showInterstitial() { throw new Error('no ads today'); },
};`;

test('the bridge calls the page\'s host object, and none with ?host=none', async () => {
  await withBrowser(tempFolder('profile'), async (browser) => {
    const hosted = await browser.open(`${server.url}/index.html?${fixed}`, { initScript: recordingHost });
    await hosted.waitForLine(/^\[web\] first frame$/);
    // The banner comes once the lobby has started; the limit only keeps a broken page from hanging.
    const calls = await hosted.evaluate(`new Promise((ok) => {
      const limit = setTimeout(() => ok(hostCalls.slice()), 60000);
      const poll = setInterval(() => {
        if (!hostCalls.includes('showBanner')) return;
        clearInterval(poll);
        clearTimeout(limit);
        ok(hostCalls.slice());
      }, 10);
    })`);
    assert.ok(calls.includes('setKeepScreenOn true') && calls.includes('showBanner'), calls.join(', '));
    await hosted.close();

    const none = await browser.open(`${server.url}/index.html?host=none&${fixed}`, { initScript: recordingHost });
    await none.waitForLine(/^\[web\] first frame$/);
    assert.deepEqual(await none.evaluate('hostCalls.filter((c) => !c.startsWith("setKeepScreenOn"))'), []);
  });
});

test('bad input: the desktop\'s error texts and statuses, and nothing from the address runs', async () => {
  await withBrowser(tempFolder('profile'), async (browser) => {
    const failing = await runScript(browser, 'fails_check.txt');
    assert.equal(failing.status, 1, failing.lines.join('\n'));

    const missing = await runScript(browser, 'no_such_script.txt');
    assert.equal(missing.status, 2);
    assert.ok(missing.lines.includes('[script] cannot read the script file scripts/no_such_script.txt: HTTP 404'), missing.lines.join('\n'));

    const scene = await browser.open(`${server.url}/index.html?scene=NoSuchScene&${fixed}`);
    await scene.waitForLine(/^\[web\] exit 2$/);
    assert.ok(scene.lines.includes('[error] scene: no scene named "NoSuchScene"'), scene.lines.join('\n'));

    const injected = encodeURIComponent('"><img src=x onerror="window.pwned=1">');
    const odd = await browser.open(`${server.url}/index.html?seed=${injected}&scene=${injected}`);
    await odd.waitForLine(/--seed needs a whole number/);
    assert.equal(await odd.evaluate('typeof window.pwned'), 'undefined');
  });
});

test('storage that refuses the write is reported, never silent', async () => {
  // As a full quota does: every write into IndexedDB is refused.
  const refusing = `IDBObjectStore.prototype.put = function () { throw new DOMException('no room', 'QuotaExceededError'); };`;
  await withBrowser(tempFolder('profile'), async (browser) => {
    const tab = await browser.open(`${server.url}/index.html?${fixed}`, { initScript: refusing });
    await tab.waitForLine(/^\[error\] data: the saves could not be stored \(QuotaExceededError no room\)$/);
    assert.equal(await tab.evaluate('Module.ccall("minigames_save_failed", "number")'), 1);
  });
});

test('a damaged store in IndexedDB is set aside and the game starts from its defaults', async () => {
  await withBrowser(tempFolder('profile'), async (browser) => {
    const set = await runScript(browser, 'set_coins.txt');
    assert.equal(set.status, 0, set.lines.join('\n'));
    await set.tab.evaluate(`(async () => {
      for (const name of Module.FS.readdir('/data'))
        if (name.startsWith('prefs.json')) Module.FS.writeFile('/data/' + name, '{"num_coins": 43');
      await new Promise((ok) => Module.FS.syncfs(false, ok));
    })()`);
    await set.tab.close();
    const after = await runScript(browser, 'one_frame.txt');
    assert.equal(after.status, 0, after.lines.join('\n'));
    assert.ok(after.lines.some((l) => l.startsWith('[error]') && l.includes('prefs.json')), after.lines.join('\n'));
    const listing = await after.tab.evaluate('Module.FS.readdir("/data").join(" ")');
    assert.match(listing, /prefs\.json\.corrupt/);
  });
});
