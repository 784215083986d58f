// The bundled lesson as a web page: each exercise of lesson.json records
// through the page host's control, plays the take back, scores it and,
// where the lesson brings a teacher's recording, compares with it.
"use strict";

// Word scores coloured as the lesson report's picture colours them.
const kWeakWordScore = 60;
function scoreColour(score) {
  if (score >= 80) return "rgb(51, 166, 77)";
  if (score >= kWeakWordScore) return "rgb(230, 166, 26)";
  return "rgb(217, 51, 51)";
}

// The words of a pronunciation grammar ("word(PRON) word(PRON)").
function wordsOf(sentence, grammar) {
  return grammar ? sentence.replace(/\([^)]*\)/g, "").replace(/\s+/g, " ").trim() : sentence;
}

function element(tag, attributes = {}, text = "") {
  const e = document.createElement(tag);
  for (const [k, v] of Object.entries(attributes)) e.setAttribute(k, v);
  if (text) e.textContent = text;
  return e;
}

// Resolves on the next `event` from the control.
function nextEvent(quillo, event) {
  return new Promise((resolve) => {
    const once = () => {
      quillo.off(event, once);
      resolve();
    };
    quillo.on(event, once);
  });
}

// The recognizer starts once for the page's control and serves every exercise.
let recognizer = null;
function startRecognizer(quillo) {
  recognizer ||= quillo.ASRInit().then((ready) => {
    if (!ready) {
      recognizer = null;
      throw new Error("the sentence recognizer could not start");
    }
  });
  return recognizer;
}

class ExercisePanel {
  constructor(quillo, exercise, number) {
    this.quillo = quillo;
    this.exercise = exercise;
    this.section = element("section", { "data-exercise": number });
    this.section.append(element("h2", {}, exercise.title));
    const list = element("ul", { class: "sentences" });
    for (const s of exercise.sentences) list.append(element("li", {}, wordsOf(s, exercise.grammar)));
    this.section.append(list);
    this.buttons = {};
    const actions = [["record", "Record"], ["play", "Play back"], ["score", "Score"]];
    if (exercise.reference) actions.push(["compare", "Compare with the teacher"]);
    for (const [name, label] of actions) {
      const b = element("button", { "data-action": name }, label);
      b.addEventListener("click", () => this.run(name));
      this.buttons[name] = b;
      this.section.append(b);
    }
    this.status = element("span", { class: "status" });
    this.section.append(this.status);
    this.results = element("div", { class: "results" });
    this.section.append(this.results);
  }

  say(text) {
    this.status.textContent = text;
    this.section.dataset.status = text;
  }

  async run(action) {
    for (const b of Object.values(this.buttons)) b.disabled = true;
    try {
      await this[action]();
    } catch (err) {
      this.say("failed: " + err.message);
    } finally {
      for (const b of Object.values(this.buttons)) b.disabled = false;
    }
  }

  async record() {
    const q = this.quillo, x = this.exercise;
    document.querySelectorAll("section.active").forEach((s) => s.classList.remove("active"));
    this.section.classList.add("active");
    await startRecognizer(q);
    const sentences = [0, 1, 2, 3].map((i) => x.sentences[i] || "");
    await q.call(x.grammar ? "ASRInputSentenceWithPron" : "ASRInputSentence", x.sentences.length, ...sentences);
    if (x.intonation) await q.ASRInputIntonation(x.intonation.length, ...[0, 1, 2, 3].map((i) => x.intonation[i] || 0));
    await q.DisplayWav(x.display === "waveform");
    const ended = nextEvent(q, "EventEndReco");
    this.say("recording");
    await q.StartRecord(x.record_ms || 5000);
    await ended;
    this.say("recorded");
  }

  async play() {
    const ended = nextEvent(this.quillo, "EventEndPlay");
    this.say("playing");
    await this.quillo.StartPlay();
    await ended;
    this.say("played");
  }

  async score() {
    const q = this.quillo;
    await q.ASRDoASR();
    const sentence = await q.ASRGetCorrectOne();
    const said = (await q.ASRGetCorrectStr()).trim();
    const score = await q.ASRGetScore();
    const texts = said.split(/\s+/);
    const count = await q.ASRGetWordCount();
    this.sentence = sentence;
    this.results.replaceChildren(element("p", { class: "said" }, `Heard: "${said}", score ${score}`));
    const table = element("table", { class: "words" });
    table.append(element("tr", {}, ""));
    table.rows[0].append(element("th", {}, "word"), element("th", {}, "score"));
    for (let i = 0; i < count; i++) {
      const s = await q.ASRGetWordScore(i);
      const row = element("tr", { "data-word": texts[i] || "#" + (i + 1), "data-score": s });
      const cell = element("td", { class: "score" }, String(s));
      cell.style.background = scoreColour(s);
      row.append(element("td", {}, texts[i] || "#" + (i + 1)), cell);
      table.append(row);
    }
    this.results.append(table);
    this.say("scored");
  }

  async compare() {
    const q = this.quillo, x = this.exercise;
    if (!(await q.CMPInit())) throw new Error("the comparison engine could not start");
    try {
      const sentence = x.sentences[this.sentence >= 0 && this.sentence < x.sentences.length ? this.sentence : 0];
      const reference = new URL(x.reference, location.href).href;
      if (!(await q.CMPInput(sentence, reference)) || !(await q.CMPDoASR())) throw new Error("no comparison");
      const [accuracy, pitch, speed] = [await q.CMPGetAccuracyScore(), await q.CMPGetPitchScore(), await q.CMPGetSpeedScore()];
      this.results.append(element("p", { class: "comparison" },
          `Against the teacher: accuracy ${accuracy}, pitch ${pitch}, speed ${speed}`));
      this.say("compared");
    } finally {
      await q.CMPRelease();
    }
  }
}

async function main() {
  const problem = document.getElementById("problem");
  let quillo;
  try {
    quillo = await Quillo.connect({ canvas: document.getElementById("display") });
  } catch (err) {
    problem.textContent = "This page cannot reach the control: " + err.message;
    return;
  }
  quillo.on("close", () => (problem.textContent = "The connection to the control was closed."));
  const lesson = await (await fetch("lesson.json")).json();
  document.getElementById("title").textContent = lesson.title;
  const list = document.getElementById("exercises");
  lesson.exercises.forEach((x, i) => list.append(new ExercisePanel(quillo, x, i + 1).section));
  document.body.dataset.ready = "1";
}

main();
