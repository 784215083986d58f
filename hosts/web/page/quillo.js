// quillo.js: the control for a lesson page served by quillo-web.
//
//   const quillo = await Quillo.connect({ canvas: document.querySelector("canvas") });
//   quillo.on("EventEndReco", () => ...);
//   await quillo.StartRecord(3500);
//   const score = await quillo.ASRGetScore();
//
// Every method of the control is a method of `quillo` that returns a
// promise of its result; a failed call rejects with an Error whose `code`
// is the dispatch error's name ("DISP_E_BADPARAMCOUNT", ...). The control's
// display is drawn into the canvas from the frames the host sends on repaint.
(function () {
  "use strict";

  class Connection {
    constructor(socket, canvas) {
      this.socket = socket;
      this.canvas = canvas;
      this.nextId = 1;
      this.waiting = new Map();
      this.listeners = new Map();
      this.frameSeq = 0;
      this.shownSeq = 0;
      socket.binaryType = "blob";
      socket.addEventListener("message", (e) => this.receive(e.data));
      socket.addEventListener("close", (e) => this.closed(e));
    }

    call(method, args) {
      if (this.socket.readyState !== WebSocket.OPEN) return Promise.reject(failure(method, "CLOSED"));
      const id = this.nextId++;
      return new Promise((resolve, reject) => {
        this.waiting.set(id, { method, resolve, reject });
        this.socket.send(JSON.stringify({ id, method, args }));
      });
    }

    on(event, handler) {
      if (!this.listeners.has(event)) this.listeners.set(event, new Set());
      this.listeners.get(event).add(handler);
    }

    off(event, handler) {
      const set = this.listeners.get(event);
      if (set) set.delete(handler);
    }

    emit(event, detail) {
      for (const handler of this.listeners.get(event) || []) {
        try {
          handler(detail);
        } catch (err) {
          console.error(err);
        }
      }
    }

    receive(data) {
      if (typeof data !== "string") return this.showFrame(data);
      let message;
      try {
        message = JSON.parse(data);
      } catch {
        return;
      }
      if (typeof message.event === "string") return this.emit(message.event);
      const pending = this.waiting.get(message.id);
      if (!pending) return this.emit("error", message.error);
      this.waiting.delete(message.id);
      if ("error" in message) pending.reject(failure(pending.method, message.error));
      else pending.resolve(message.result);
    }

    async showFrame(blob) {
      if (!this.canvas) return;
      const seq = ++this.frameSeq;
      let picture;
      try {
        picture = await createImageBitmap(blob);
      } catch {
        return;
      }
      if (seq < this.shownSeq) return;  // a newer frame is already shown
      this.shownSeq = seq;
      if (this.canvas.width !== picture.width) this.canvas.width = picture.width;
      if (this.canvas.height !== picture.height) this.canvas.height = picture.height;
      this.canvas.getContext("2d").drawImage(picture, 0, 0);
      picture.close();
      this.emit("frame");
    }

    closed(event) {
      for (const [, pending] of this.waiting) pending.reject(failure(pending.method, "CLOSED"));
      this.waiting.clear();
      this.emit("close", { code: event.code, reason: event.reason });
    }
  }

  function failure(method, code) {
    const err = new Error(method + " failed: " + code);
    err.code = code;
    return err;
  }

  // The page's object: the connection's own calls, and any other name as a
  // method of the control.
  function controlObject(connection) {
    const own = {
      on: (event, handler) => connection.on(event, handler),
      off: (event, handler) => connection.off(event, handler),
      call: (method, ...args) => connection.call(method, args),
      close: () => connection.socket.close(),
    };
    return new Proxy(own, {
      get(target, name) {
        if (name in target) return target[name];
        if (typeof name !== "string" || name === "then") return undefined;
        return (...args) => connection.call(name, args);
      },
    });
  }

  // Resolves once the host has given the page its control; rejects when the
  // host refuses the page (an origin outside the site lock, say).
  function connect(options = {}) {
    const url = options.url || (location.protocol === "https:" ? "wss://" : "ws://") + location.host + "/";
    return new Promise((resolve, reject) => {
      const socket = new WebSocket(url);
      const connection = new Connection(socket, options.canvas || null);
      socket.addEventListener("open", () => resolve(controlObject(connection)), { once: true });
      socket.addEventListener("error", () => reject(new Error("the page host refused the connection")), { once: true });
    });
  }

  window.Quillo = { connect };
})();
