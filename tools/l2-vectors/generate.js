// Writes tests/sdk/l2/data/independent_vectors.json: layer-2 results computed with the JavaScript libraries of
// the StarkEx and Ethereum ecosystems, so the C++ tests compare against code that shares nothing with ours.
// Run by hand after `npm install` here: `node generate.js`. CI never runs it.
//
// Two rules of the wallet registration differ from these libraries and are applied on top of them here:
// - grinding re-hashes the previous key with indexes 0, 1, 2, ... (the library re-hashes the seed with 1, 2, ...);
// - the Stark nonce is textbook RFC 6979: the HMAC output always loses its low bits to the order's length
//   (elliptic skips that when the output's first byte is zero, 1 time in 256). The nonces still come from
//   elliptic's own HMAC-DRBG; `libraryDefaultAgrees` records whether elliptic's default signature is the same.
'use strict';

const fs = require('fs');
const path = require('path');
const BN = require('bn.js');
const hash = require('hash.js');
const HmacDRBG = require('hmac-drbg');
const elliptic = require('elliptic');
const {ethers} = require('ethers');
const stark = require('@starkware-industries/starkware-crypto-utils');

const SIGNATURE_MESSAGE = 'Only sign this request if you\u2019ve initiated an action with Immutable X.';
const OUTPUT = path.join(__dirname, '..', '..', 'tests', 'sdk', 'l2', 'data', 'independent_vectors.json');
const starkOrder = stark.ec.n;
// The same curve in a current elliptic, whose sign() takes nonce blocks as byte arrays.
const starkCurve = new elliptic.ec(new elliptic.curves.PresetCurve({
  type: 'short', prime: null, p: stark.ec.curve.p.toString(16), a: stark.ec.curve.a.fromRed().toString(16),
  b: stark.ec.curve.b.fromRed().toString(16), n: starkOrder.toString(16), hash: hash.sha256, gRed: false,
  g: [stark.ec.g.getX().toString(16), stark.ec.g.getY().toString(16)],
}));

function sha256Hex(text) {
  return hash.sha256().update(text).digest('hex');
}

// Deterministic pseudo-random 32-byte values, so the data file only changes when the code does.
function sample(label, i) {
  return sha256Hex(`breezeway-l2-${label}-${i}`);
}

// Odd-length text is read as if a "0" stood before it.
function hexBytes(hex) {
  return Buffer.from(hex.length % 2 ? '0' + hex : hex, 'hex');
}

function hashKeyWithIndex(keyHex, index) {
  const indexHex = index.toString(16).padStart(2, '0');
  return new BN(hash.sha256().update(hexBytes(keyHex + indexHex)).digest('hex'), 16);
}

function grind(seedBn) {
  const max = new BN(1).ushln(256);
  const maxAllowed = max.sub(max.mod(starkOrder));
  let key = hashKeyWithIndex(seedBn.toString(16).padStart(64, '0'), 0);
  let rehashes = 0;
  while (!key.lt(maxAllowed)) {
    key = hashKeyWithIndex(key.toString(16), rehashes);
    rehashes++;
  }
  return {key: key.umod(starkOrder).toString(16), rehashes};
}

function starkPublicKey(privateKeyHex) {
  return '0x' + stark.ec.keyFromPrivate(privateKeyHex, 'hex').getPublic().getX().toString(16).padStart(64, '0');
}

function fixMsgHashLen(msgHash) {
  const digits = new BN(msgHash.replace(/^0x/, ''), 16).toString(16);
  return digits.length <= 62 ? digits : digits + '0';
}

function starkSign(privateKeyHex, msgHash) {
  const keyPair = stark.ec.keyFromPrivate(privateKeyHex, 'hex');
  const message = fixMsgHashLen(msgHash);
  const bytes = starkOrder.byteLength();
  const truncated = starkCurve._truncateToN(message);
  const drbg = new HmacDRBG({
    hash: hash.sha256,
    entropy: keyPair.getPrivate().toArray('be', bytes),
    nonce: truncated.toArray('be', bytes),
  });
  let firstByteZero = false;
  // An array keeps its full byte length, so elliptic shifts it like RFC 6979's bits2int.
  const textbookNonce = (iter) => {
    const block = drbg.generate(bytes);
    if (iter === 0) firstByteZero = block[0] === 0;
    return block;
  };
  const signature = starkCurve.keyFromPrivate(privateKeyHex, 'hex').sign(message, {k: textbookNonce});
  // stark.sign() itself refuses hashes of 2^251 and more, so its elliptic is called the way it calls it.
  const library = keyPair.sign(message);
  if (!keyPair.verify(message, signature)) throw new Error('verification failed');
  return {
    privateKey: privateKeyHex,
    msgHash,
    signature: '0x' + signature.r.toString(16).padStart(64, '0') + signature.s.toString(16).padStart(64, '0'),
    firstNonceByteZero: firstByteZero,
    libraryDefaultAgrees: library.r.eq(signature.r) && library.s.eq(signature.s),
  };
}

// EIP-1191: the hashed text is the decimal chain id, "0x" and the lowercase address.
function checksum1191(address, chainId) {
  const lower = address.toLowerCase().replace(/^0x/, '');
  const digest = ethers.utils.keccak256(ethers.utils.toUtf8Bytes(`${chainId}0x${lower}`)).slice(2);
  return '0x' + [...lower].map((c, i) => (parseInt(digest[i], 16) > 7 ? c.toUpperCase() : c)).join('');
}

function toImmutableForm(signature) {
  const v = parseInt(signature.slice(130), 16);
  return signature.slice(0, 130) + (v >= 27 ? v - 27 : v).toString(16).padStart(2, '0');
}

async function derivation(privateKey) {
  const wallet = new ethers.Wallet(privateKey);
  const addressLower = wallet.address.toLowerCase();
  const personalSignature = await wallet.signMessage(SIGNATURE_MESSAGE);
  const seed = ethers.utils.splitSignature(personalSignature).s;
  const accountPath = stark.keyDerivation.getAccountPath('starkex', 'immutablex', addressLower, 1);
  const child = ethers.utils.HDNode.fromSeed(seed).derivePath(accountPath).privateKey;
  const {key, rehashes} = grind(new BN(child.slice(2), 16));
  const starkPrivateKey = key.padStart(64, '0');
  return {
    ethPrivateKey: privateKey,
    address: wallet.address,
    addressLower,
    publicKeyCompressed: wallet._signingKey().compressedPublicKey.slice(2),
    personalSignature,
    accountPath,
    bip32ChildKey: child.slice(2),
    rehashes,
    starkPrivateKey,
    starkPublicKey: starkPublicKey(starkPrivateKey),
  };
}

async function main() {
  // Keep every derivation that needed a re-hash and the first few that did not.
  const derivations = [];
  let plain = 0;
  for (let i = 0; i < 160; i++) {
    const d = await derivation('0x' + sample('eth-key', i));
    if (d.rehashes > 0 || plain++ < 6) derivations.push(d);
  }

  const grinds = [];
  for (let i = 0; grinds.filter((g) => g.rehashes > 0).length < 3 || grinds.length < 6; i++) {
    const seed = sample('grind-seed', i);
    const result = grind(new BN(seed, 16));
    if (result.rehashes > 0 || grinds.length < 3) grinds.push({seed, key: result.key, rehashes: result.rehashes});
  }

  const starkKey = derivations[0].starkPrivateKey;
  const hashes = [
    '0x' + sample('hash', 0).replace(/^./, '0'), // 63 significant digits
    '0x00' + sample('hash', 1).slice(2), // 62
    sample('hash', 2).slice(3), // 61 digits, no prefix: odd length
    '0x1', // tiny
    '0x' + sample('hash', 3).slice(0, 40),
  ];
  const starkSignatures = hashes.map((h, i) => starkSign(i % 2 ? starkKey : derivations[1].starkPrivateKey, h));
  // One hash whose first nonce block starts with a zero byte, where the textbook rule matters.
  for (let i = 0; ; i++) {
    const signed = starkSign(starkKey, '0x0' + sample('nonce-hunt', i).slice(1));
    if (signed.firstNonceByteZero) {
      starkSignatures.push(signed);
      break;
    }
  }

  const messages = ['Hello', SIGNATURE_MESSAGE, 'ünïcødé ✓', '', 'x'.repeat(300)];
  const ethSignatures = [];
  for (const [i, message] of messages.entries()) {
    const wallet = new ethers.Wallet(derivations[i % derivations.length].ethPrivateKey);
    const signature = await wallet.signMessage(message);
    ethSignatures.push({ethPrivateKey: wallet.privateKey, message, address: wallet.address,
      signRaw: toImmutableForm(signature), personalSignature: signature});
  }

  const checksums = [];
  for (let i = 0; i < 6; i++) {
    const lower = '0x' + sample('address', i).slice(0, 40);
    checksums.push({address: lower, eip55: ethers.utils.getAddress(lower),
      chainId30: checksum1191(lower, 30), chainId31: checksum1191(lower, 31)});
  }

  const data = {derivations, grinds, starkSignatures, ethSignatures, checksums};
  fs.writeFileSync(OUTPUT, JSON.stringify(data, null, 2) + '\n');
  console.log(`wrote ${OUTPUT}: ${derivations.length} derivations, ${grinds.length} grinds, ` +
    `${starkSignatures.length} Stark signatures, ${ethSignatures.length} Ethereum signatures`);
}

main().catch((error) => {
  console.error(error);
  process.exit(1);
});
