// The local time, every field from one reading of the clock.

function now() {
  var d = new Date();
  return [d.getFullYear(), d.getMonth() + 1, d.getDate(), d.getHours(), d.getMinutes(),
          d.getSeconds(), d.getMilliseconds()];
}

share({ now: now });
