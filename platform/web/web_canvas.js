// The canvas the self-drawn controls paint on, in the program's pixels.

var ctx = null, ctxNode = null;
function beginPaint(id) {
  var node = nodes[id];
  ctxNode = node;
  ctx = node.canvas.getContext('2d');
  var scale = scaleOf(node);
  if (node.ratio !== (window.devicePixelRatio || 1) || node.paintScale !== scale) sizeCanvas(node);
  ctx.setTransform(node.ratio * scale, 0, 0, node.ratio * scale, 0, 0);
  ctx.clearRect(0, 0, node.width, node.height);
  return ctx !== null;
}
function fillRect(l, t, r, b, color) {
  ctx.fillStyle = css(color);
  ctx.fillRect(l, t, r - l, b - t);
}
function frameRect(l, t, r, b, color) {
  ctx.fillStyle = css(color);
  ctx.fillRect(l, t, r - l, 1);
  ctx.fillRect(l, b - 1, r - l, 1);
  ctx.fillRect(l, t, 1, b - t);
  ctx.fillRect(r - 1, t, 1, b - t);
}
function line(x0, y0, x1, y1, color) {
  ctx.fillStyle = css(color);
  if (y0 === y1) ctx.fillRect(Math.min(x0, x1), y0, Math.abs(x1 - x0), 1);
  else if (x0 === x1) ctx.fillRect(x0, Math.min(y0, y1), 1, Math.abs(y1 - y0));
  else {
    ctx.strokeStyle = css(color);
    ctx.lineWidth = 1;
    ctx.beginPath();
    ctx.moveTo(x0 + 0.5, y0 + 0.5);
    ctx.lineTo(x1 + 0.5, y1 + 0.5);
    ctx.stroke();
  }
}
function polygon(points, count, color) {
  ctx.fillStyle = css(color);
  ctx.beginPath();
  for (var i = 0; i < count; ++i) {
    var x = Module.HEAP32[(points >> 2) + 2 * i] + 0.5;
    var y = Module.HEAP32[(points >> 2) + 2 * i + 1] + 0.5;
    if (i === 0) ctx.moveTo(x, y); else ctx.lineTo(x, y);
  }
  ctx.closePath();
  ctx.fill();
  ctx.strokeStyle = ctx.fillStyle;
  ctx.lineWidth = 1;
  ctx.stroke();
}
function focusRect(l, t, r, b) {
  ctx.strokeStyle = '#000';
  ctx.lineWidth = 1;
  ctx.setLineDash([1, 1]);
  ctx.strokeRect(l + 0.5, t + 0.5, r - l - 1, b - t - 1);
  ctx.setLineDash([]);
}

var measurer = null;
function measure(text, face, height, bold, italic, maxWidth) {
  if (!measurer) measurer = document.createElement('canvas').getContext('2d');
  measurer.font = font(face, height, bold, italic);
  var lines = maxWidth > 0 ? wrap(measurer, text, maxWidth) : [text];
  var width = 0;
  for (var i = 0; i < lines.length; ++i) {
    width = Math.max(width, Math.ceil(measurer.measureText(lines[i]).width));
  }
  return [width, lines.length * lineHeight(height)];
}
function lineHeight(height) { return Math.ceil(height * 1.15); }
function wrap(c, text, maxWidth) {
  var out = [];
  text.split('\n').forEach(function (paragraph) {
    var words = paragraph.split(' ');
    var current = '';
    words.forEach(function (word) {
      var tried = current ? current + ' ' + word : word;
      if (current && c.measureText(tried).width > maxWidth) {
        out.push(current);
        current = word;
      } else {
        current = tried;
      }
    });
    out.push(current);
  });
  return out;
}
function text(l, t, r, b, s, face, height, bold, italic, color, align, wrapIt, vcenter,
              background, transparent) {
  ctx.font = font(face, height, bold, italic);
  var lines = wrapIt ? wrap(ctx, s, r - l) : [s];
  var lh = lineHeight(height);
  var y = vcenter ? Math.floor((t + b - lh * lines.length) / 2) : t;
  ctx.textBaseline = 'top';
  for (var i = 0; i < lines.length; ++i) {
    var w = ctx.measureText(lines[i]).width;
    var x = align === Align.Center ? (l + r - w) / 2 : align === Align.Right ? r - w : l;
    x = Math.round(x);
    if (!transparent) {
      ctx.fillStyle = css(background);
      ctx.fillRect(x, y, Math.ceil(w), lh);
    }
    ctx.fillStyle = css(color);
    ctx.fillText(lines[i], x, y + Math.round((lh - height) / 2));
    y += lh;
  }
}
var iconPixels = null;
function programIcon(l, t, r, b) {
  if (!iconPixels) return;
  var w = r - l, h = b - t;
  for (var y = 0; y < 32; ++y) {
    for (var x = 0; x < 32; ++x) {
      var c = iconPixels[y * 32 + x];
      if ((c >>> 24) === 0) continue;  // transparent
      ctx.fillStyle = css(c & 0xFFFFFF);
      var x0 = l + Math.floor(x * w / 32), x1 = l + Math.floor((x + 1) * w / 32);
      var y0 = t + Math.floor(y * h / 32), y1 = t + Math.floor((y + 1) * h / 32);
      ctx.fillRect(x0, y0, x1 - x0, y1 - y0);
    }
  }
}
function setIcon(pointer) {
  iconPixels = new Int32Array(1024);
  iconPixels.set(Module.HEAP32.subarray(pointer >> 2, (pointer >> 2) + 1024));
}

share({ beginPaint: beginPaint, fillRect: fillRect, frameRect: frameRect, line: line,
        polygon: polygon, focusRect: focusRect, measure: measure, text: text,
        programIcon: programIcon, setIcon: setIcon });
