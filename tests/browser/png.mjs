// Reads an 8-bit RGB or RGBA PNG or a palette PNG of 1 to 8 bits (not
// interlaced) into RGB bytes, row by row, and writes RGB bytes as PNG: what
// the browser test's own pictures and `ladder-cli render` produce.
import {readFileSync, writeFileSync} from 'node:fs';
import {deflateSync, inflateSync} from 'node:zlib';

function paeth(a, b, c) {
  const p = a + b - c;
  const pa = Math.abs(p - a), pb = Math.abs(p - b), pc = Math.abs(p - c);
  return pa <= pb && pa <= pc ? a : pb <= pc ? b : c;
}

export function readPng(path) {
  const file = readFileSync(path);
  let width = 0, height = 0, channels = 0, depth = 8, palette = null;
  const data = [];
  for (let at = 8; at < file.length;) {
    const length = file.readUInt32BE(at);
    const type = file.toString('latin1', at + 4, at + 8);
    const body = file.subarray(at + 8, at + 8 + length);
    if (type === 'IHDR') {
      width = body.readUInt32BE(0);
      height = body.readUInt32BE(4);
      const [bits, colour, , , interlace] = body.subarray(8, 13);
      const rgb = bits === 8 && (colour === 2 || colour === 6);
      const indexed = colour === 3 && [1, 2, 4, 8].includes(bits);
      if (!(rgb || indexed) || interlace !== 0)
        throw new Error(`${path}: not an 8-bit RGB or RGBA or a palette picture without interlace`);
      depth = bits;
      channels = colour === 2 ? 3 : colour === 6 ? 4 : 1;
    } else if (type === 'PLTE') {
      palette = body;
    } else if (type === 'IDAT') {
      data.push(body);
    }
    at += 12 + length;
  }
  const raw = inflateSync(Buffer.concat(data));
  // The filters work on bytes, a byte's distance back being a whole pixel's
  // bytes, or one byte for pixels smaller than a byte.
  const stride = Math.ceil(width * channels * depth / 8);
  const back = Math.max(1, channels * depth / 8);
  const bytes = Buffer.alloc(stride * height);
  for (let y = 0; y < height; ++y) {
    const filter = raw[y * (stride + 1)];
    for (let x = 0; x < stride; ++x) {
      const value = raw[y * (stride + 1) + 1 + x];
      const left = x >= back ? bytes[y * stride + x - back] : 0;
      const up = y > 0 ? bytes[(y - 1) * stride + x] : 0;
      const upLeft = x >= back && y > 0 ? bytes[(y - 1) * stride + x - back] : 0;
      const predictor = [0, left, up, (left + up) >> 1, paeth(left, up, upLeft)][filter];
      bytes[y * stride + x] = (value + predictor) & 255;
    }
  }
  const rgb = Buffer.alloc(width * height * 3);
  for (let y = 0; y < height; ++y)
    for (let x = 0; x < width; ++x) {
      const i = y * width + x;
      if (channels !== 1) {
        bytes.copy(rgb, i * 3, y * stride + x * channels, y * stride + x * channels + 3);
        continue;
      }
      const bit = x * depth;
      const index = (bytes[y * stride + (bit >> 3)] >> (8 - depth - (bit & 7))) & ((1 << depth) - 1);
      palette.copy(rgb, i * 3, index * 3, index * 3 + 3);
    }
  return {width, height, rgb};
}

function crc32(bytes) {
  let crc = ~0;
  for (const byte of bytes) {
    crc ^= byte;
    for (let k = 0; k < 8; ++k) crc = (crc >>> 1) ^ (0xEDB88320 & -(crc & 1));
  }
  return ~crc >>> 0;
}

function chunk(type, body) {
  const head = Buffer.alloc(8);
  head.writeUInt32BE(body.length, 0);
  head.write(type, 4, 'latin1');
  const tail = Buffer.alloc(4);
  tail.writeUInt32BE(crc32(Buffer.concat([head.subarray(4), body])), 0);
  return Buffer.concat([head, body, tail]);
}

// Writes RGB bytes, row by row, as an 8-bit RGB PNG.
export function writePng(path, width, height, rgb) {
  const raw = Buffer.alloc((width * 3 + 1) * height);
  for (let y = 0; y < height; ++y) rgb.copy(raw, y * (width * 3 + 1) + 1, y * width * 3, (y + 1) * width * 3);
  const header = Buffer.alloc(13);
  header.writeUInt32BE(width, 0);
  header.writeUInt32BE(height, 4);
  header.set([8, 2, 0, 0, 0], 8);
  writeFileSync(path, Buffer.concat([Buffer.from([137, 80, 78, 71, 13, 10, 26, 10]), chunk('IHDR', header),
                                     chunk('IDAT', deflateSync(raw)), chunk('IEND', Buffer.alloc(0))]));
}
