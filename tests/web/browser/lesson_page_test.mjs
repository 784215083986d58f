// The sample web lesson in headless Chromium: the page host serves it, the
// page records a take fed as the microphone, shows the live panel on its
// canvas, plays back, scores as the lesson host does and compares with the
// teacher's recording; a page from an origin outside the site lock gets no
// control until the list names it.
//
//   node lesson_page_test.mjs WEB_HOST REGTOOL MODULE LESSON_HOST SAMPLES
//
// With QUILLO_WEB_TEST_WINE_RUN and QUILLO_WEB_TEST_WINE_PREFIX set (the
// Windows build's test does), the programs are the Windows build's, run
// under Wine: started through wine-run.sh, given paths in the Windows form,
// the registry a key of the test's own, the host stopped by SIGINT (Ctrl+C
// to a Windows program).
//
// Exits 0 on success, 1 on a failure, 77 (skipped) when Chromium or
// playwright-core is not installed.
import assert from "node:assert/strict";
import { execFileSync, spawn } from "node:child_process";
import { mkdtempSync, rmSync, readFileSync, existsSync } from "node:fs";
import http from "node:http";
import os from "node:os";
import path from "node:path";

const [webHost, regtool, modulePath, lessonHost, samples] = process.argv.slice(2);
const kSkip = 77;

function skip(why) {
  console.log(`SKIPPED: ${why}`);
  process.exit(kSkip);
}

function findOnPath(name) {
  for (const dir of (process.env.PATH || "").split(":")) {
    const candidate = path.join(dir, name);
    if (dir && existsSync(candidate)) return candidate;
  }
  return null;
}

let chromium;
try {
  ({ chromium } = await import("playwright-core"));
} catch {
  skip("playwright-core is not installed (scripts/install-deps.sh installs it with npm)");
}
const browserPath = findOnPath("chromium");
if (!browserPath) skip("Debian's chromium is not on PATH (scripts/install-deps.sh installs it)");

const wineRun = process.env.QUILLO_WEB_TEST_WINE_RUN;
const winePrefix = process.env.QUILLO_WEB_TEST_WINE_PREFIX;
const underWine = Boolean(wineRun && winePrefix);
// A local path as the programs name it: under Wine the drive Z: (the root) with backslashes.
const local = (p) => (underWine ? "Z:" + p.replaceAll("/", "\\") : p);
// The program and arguments to start `program` with.
const command = (program, args) => (underWine ? [wineRun, [winePrefix, program, ...args]] : [program, args]);

const work = mkdtempSync(path.join(os.tmpdir(), "quillo-browser-"));
const registry = underWine ? `Software\\quillo-browser-test-${process.pid}` : path.join(work, "registry");
const env = {
  ...process.env,
  QUILLO_REGISTRY: registry,
  QUILLO_AUDIO: "file:" + local(path.join(samples, "good-morning.wav")),
  QUILLO_AUDIO_OUT: "null",
};
execFileSync(...command(regtool, ["register", local(modulePath)]), { env, stdio: "ignore" });

// What the lesson host reports for the same take: the scores the page must show.
const lessonReport = JSON.parse(
  // The lesson file with forward slashes: the lesson host finds a lesson's
  // files beside it only by the last "/" in its name.
  execFileSync(...command(lessonHost, [(underWine ? "Z:" : "") + path.join(samples, "lesson.json"), "--input",
                                       local(path.join(samples, "good-morning.wav")), "--json", "--no-play", "--out",
                                       local(path.join(work, "lesson-out"))]), { env }).toString());
const expectedWords = lessonReport.exercises[0].words.map((w) => w.score);

function startHost() {
  return new Promise((resolve, reject) => {
    const child = spawn(...command(webHost, [local(samples), "--port", "0"]), { env, stdio: ["ignore", "pipe", "pipe"] });
    let log = "";
    child.stderr.on("data", (d) => (log += d));
    child.stdout.on("data", (d) => {
      const m = /http:\/\/127\.0\.0\.1:(\d+)\//.exec(d.toString());
      if (m) resolve({ child, port: Number(m[1]), log: () => log });
    });
    child.on("exit", (code) => reject(new Error(`quillo-web exited with ${code}: ${log}`)));
  });
}

// A second loopback site, another origin: a page that tries the host's socket.
function startOtherSite(hostPort) {
  const page = `<!doctype html><script>
    window.result = new Promise((resolve) => {
      const s = new WebSocket("ws://127.0.0.1:${hostPort}/");
      s.onopen = () => { s.send(JSON.stringify({id: 1, method: "GetZoom", args: []})); };
      s.onmessage = (e) => { if (typeof e.data === "string") resolve("answered " + e.data); };
      s.onerror = () => resolve("refused");
    });</script>`;
  const server = http.createServer((req, res) => res.writeHead(200, { "Content-Type": "text/html" }).end(page));
  return new Promise((resolve) => server.listen(0, "127.0.0.1", () => resolve(server)));
}

// Counts of the panel's own colours in the canvas: meter panel white, bar
// frames black, progress green, volume blue.
async function canvasColours(page) {
  return page.evaluate(() => {
    const c = document.getElementById("display");
    const d = c.getContext("2d").getImageData(0, 0, c.width, c.height).data;
    const n = { white: 0, black: 0, green: 0, blue: 0, all: d.length / 4 };
    for (let i = 0; i < d.length; i += 4) {
      const [r, g, b] = [d[i], d[i + 1], d[i + 2]];
      if (r === 255 && g === 255 && b === 255) n.white++;
      else if (r === 0 && g === 0 && b === 0) n.black++;
      else if (r === 0 && g === 255 && b === 0) n.green++;
      else if (r === 0 && g === 0 && b === 255) n.blue++;
    }
    return n;
  });
}

const host = await startHost();
const origin = `http://127.0.0.1:${host.port}`;
const other = await startOtherSite(host.port);
const otherOrigin = `http://127.0.0.1:${other.address().port}`;
const browser = await chromium.launch({ executablePath: browserPath, headless: true, args: ["--no-sandbox"] });
let failed = false;
try {
  const context = await browser.newContext();  // a fresh profile
  const page = await context.newPage();
  page.on("pageerror", (e) => console.log("page error:", e.message));
  await page.goto(origin + "/");
  await page.waitForSelector("body[data-ready='1']", { timeout: 20000 });
  const first = page.locator("section[data-exercise='1']");

  await first.locator("button[data-action='record']").click();
  await page.waitForSelector("section[data-exercise='1'][data-status='recording']", { timeout: 20000 });
  await page.waitForTimeout(1500);
  const live = await canvasColours(page);
  console.log("canvas while recording:", JSON.stringify(live));
  // QUILLO_SCREENSHOTS=DIR keeps pictures of the live panel and of the scored lesson, to look at.
  const pictures = process.env.QUILLO_SCREENSHOTS;
  if (pictures) await page.locator("#display").screenshot({ path: path.join(pictures, "live-panel.png") });
  assert.ok(live.white > live.all * 0.3, "the meter panel is white");
  assert.ok(live.black > 0, "the bars have their frames");
  assert.ok(live.green > 0, "the progress bar fills in green");
  await page.waitForSelector("section[data-exercise='1'][data-status='recorded']", { timeout: 20000 });
  console.log("EventEndReco arrived");

  await first.locator("button[data-action='play']").click();
  await page.waitForSelector("section[data-exercise='1'][data-status='played']", { timeout: 20000 });
  console.log("EventEndPlay arrived");

  await first.locator("button[data-action='score']").click();
  await page.waitForSelector("section[data-exercise='1'][data-status='scored']", { timeout: 60000 });
  const shown = await first.locator("tr[data-score]").evaluateAll((rows) => rows.map((r) => Number(r.dataset.score)));
  console.log("word scores on the page:", shown.join(" "), "| the lesson host's:", expectedWords.join(" "));
  assert.deepEqual(shown, expectedWords);

  // The third exercise against the teacher's recording, which the control fetches from the host.
  const third = page.locator("section[data-exercise='3']");
  await third.locator("button[data-action='record']").click();
  await page.waitForSelector("section[data-exercise='3'][data-status='recorded']", { timeout: 20000 });
  await third.locator("button[data-action='compare']").click();
  await page.waitForSelector("section[data-exercise='3'][data-status='compared']", { timeout: 60000 });
  const comparison = await third.locator("p.comparison").textContent();
  console.log(comparison);
  assert.match(comparison, /accuracy \d+, pitch \d+, speed \d+/);

  if (pictures) await page.screenshot({ path: path.join(pictures, "lesson-page.png"), fullPage: true });

  // Another origin: refused, with the reason in the host's log; let in once listed.
  const outsider = await context.newPage();
  await outsider.goto(otherOrigin + "/");
  assert.equal(await outsider.evaluate(() => window.result), "refused");
  assert.match(host.log(), new RegExp(`${otherOrigin} is not in the control's site-lock list`));
  execFileSync(...command(regtool, ["sites", otherOrigin]), { env, stdio: "ignore" });
  await outsider.reload();
  assert.match(await outsider.evaluate(() => window.result), /^answered .*"result"/);
  console.log("an outside origin is refused until the site lock lists it");
  await context.close();
} catch (err) {
  failed = true;
  console.log("FAILED:", err.stack || err);
  console.log("host log:", host.log());
  console.log("page:", await browser.contexts()[0]?.pages()[0]?.locator("section").evaluateAll(
      (all) => all.map((x) => x.dataset.exercise + ": " + (x.dataset.status || "")).join("; ")).catch(() => ""));
} finally {
  await browser.close();
  other.close();
  host.child.kill(underWine ? "SIGINT" : "SIGTERM");
  await new Promise((resolve) => host.child.once("exit", resolve));
  if (underWine) {
    try {
      execFileSync(...command("reg", ["delete", `HKCU\\${registry}`, "/f"]), { stdio: "ignore" });
    } catch {}  // the key stays in the test's own Wine prefix
  }
  rmSync(work, { recursive: true, force: true });
}
console.log(failed ? "0 passed, 1 failed" : "1 passed, 0 failed");
process.exit(failed ? 1 : 0);
