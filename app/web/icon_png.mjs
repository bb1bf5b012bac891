// Writes the program icon as PNG files of the given sizes, each pixel of
// the 32 x 32 grid a square block ("." transparent), for the web app's
// manifest and the page's icons.
//   node icon_png.mjs icon.json FOLDER SIZE...
import { readFileSync, writeFileSync, mkdirSync } from 'node:fs';
import { deflateSync } from 'node:zlib';
import { join } from 'node:path';

const [input, folder, ...sizes] = process.argv.slice(2);
const { palette, rows } = JSON.parse(readFileSync(input, 'utf8'));

const crcTable = Array.from({ length: 256 }, (_, n) => {
  let c = n;
  for (let k = 0; k < 8; ++k) c = c & 1 ? 0xedb88320 ^ (c >>> 1) : c >>> 1;
  return c >>> 0;
});
function crc32(bytes) {
  let c = 0xffffffff;
  for (const b of bytes) c = crcTable[(c ^ b) & 0xff] ^ (c >>> 8);
  return (c ^ 0xffffffff) >>> 0;
}
function chunk(type, data) {
  const head = Buffer.alloc(8);
  head.writeUInt32BE(data.length, 0);
  head.write(type, 4, 'latin1');
  const tail = Buffer.alloc(4);
  tail.writeUInt32BE(crc32(Buffer.concat([head.subarray(4), data])), 0);
  return Buffer.concat([head, data, tail]);
}

mkdirSync(folder, { recursive: true });
for (const size of sizes.map(Number)) {
  const raw = Buffer.alloc(size * (1 + size * 4));
  for (let y = 0; y < size; ++y) {
    const row = rows[Math.floor((y * 32) / size)];
    raw[y * (1 + size * 4)] = 0;  // no filter
    for (let x = 0; x < size; ++x) {
      const rgb = palette[row[Math.floor((x * 32) / size)]];
      const at = y * (1 + size * 4) + 1 + x * 4;
      if (rgb === undefined) continue;  // transparent
      raw[at] = parseInt(rgb.slice(0, 2), 16);
      raw[at + 1] = parseInt(rgb.slice(2, 4), 16);
      raw[at + 2] = parseInt(rgb.slice(4, 6), 16);
      raw[at + 3] = 255;
    }
  }
  const header = Buffer.alloc(13);
  header.writeUInt32BE(size, 0);
  header.writeUInt32BE(size, 4);
  header[8] = 8;  // bits per channel
  header[9] = 6;  // RGBA
  const png = Buffer.concat([
    Buffer.from([0x89, 0x50, 0x4e, 0x47, 0x0d, 0x0a, 0x1a, 0x0a]),
    chunk('IHDR', header),
    chunk('IDAT', deflateSync(raw, { level: 9 })),
    chunk('IEND', Buffer.alloc(0)),
  ]);
  writeFileSync(join(folder, `ombrelix-${size}.png`), png);
}
