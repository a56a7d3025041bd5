// Generates the sample flight search replies; see README.md. Deterministic.
'use strict';
const fs = require('fs');
const path = require('path');

const out = path.resolve(__dirname, '..', '..', 'src', 'trips', 'flights', 'model', 'samples');

// A small linear congruential generator, so the output never depends on Node's Math.random.
let seed = 20261216;
function next() {
  seed = (seed * 1103515245 + 12345) % 2147483648;
  return seed / 2147483648;
}
const pick = (list) => list[Math.floor(next() * list.length)];
const between = (low, high) => low + Math.floor(next() * (high - low + 1));
const pad = (n) => String(n).padStart(2, '0');
const clock = (minutes) => pad(Math.floor(minutes / 60) % 24) + pad(minutes % 60) + '00';
const hex = (length) => Array.from({ length }, () => '0123456789abcdef'[between(0, 15)]).join('');

const day = '20261216';
const domesticAirlines = [
  ['CA', '中国国际航空'], ['MU', '东方航空'], ['CZ', '南方航空'], ['HU', '海南航空'],
  ['ZH', '深圳航空'], ['FM', '上海航空'], ['MF', '厦门航空'], ['3U', '四川航空'], ['HO', '吉祥航空'],
];
const planes = [['波音737', '738', '中型'], ['空客320', '320', '中型'], ['空客330', '330', '大型'], ['波音787', '789', '大型']];
const cabinGrades = [['Y', '经济舱'], ['B', '经济舱'], ['H', '经济舱'], ['C', '公务舱'], ['F', '头等舱']];

function domesticFlight(index) {
  const [airline, airlinename] = pick(domesticAirlines);
  const [planetype, planetypecode, planetypedesc] = pick(planes);
  const takeoff = 6 * 60 + index * 30 + between(0, 20);
  const landing = takeoff + between(120, 150);
  const fullFare = 1240;
  const cabininfo = cabinGrades.slice(0, between(2, 5)).map(([cabin, grade]) => {
    const discount = cabin === 'C' || cabin === 'F' ? 100 : between(3, 10) * 10;
    const price = cabin === 'F' ? 5360 : cabin === 'C' ? 3720 : Math.round(fullFare * discount / 1000) * 10;
    return {
      basecabin: cabin === 'F' || cabin === 'C' ? cabin : 'Y', cabin, cabingrade: grade, discount: String(discount),
      finallyprice: String(price), initticketprice: String(fullFare), protocolticketprice: String(price),
      standardprice: String(fullFare), seating: pick(['>9', '>9', String(between(1, 9))]), patflag: 'N',
      backpolicy: '起飞前2小时以外收取10%退票费', changepolicy: '起飞前2小时以外免费改期', signpolicy: discount >= 100 ? '允许签转' : '不得转签',
    };
  });
  const cheapest = cabininfo.reduce((a, b) => (Number(a.finallyprice) <= Number(b.finallyprice) ? a : b));
  return {
    airline, airlinename, flightnum: airline + between(1000, 9899), fromcity: 'BJS', fromcityname: '北京',
    tocity: 'SHA', tocityname: '上海', takeoffport: 'PEK', takeoffportname: '首都国际机场', landingport: 'SHA',
    landingportname: '虹桥国际机场', fromterminal: pick(['T2', 'T3', '']), toterminal: pick(['T2', '']),
    takeofftime: day + clock(takeoff), landingtime: day + clock(landing), planetype, planetypecode, planetypedesc,
    punctualityrate: String(between(72, 97)), pricenum: cheapest.finallyprice, discount: cheapest.discount,
    orderchannel: '1', adultairportprice: '50', adultfuelprice: '0', cabininfo,
  };
}

const intlAirlines = [['CA', '中国国际航空'], ['MU', '东方航空'], ['CX', '国泰航空'], ['NH', '全日空'], ['JL', '日本航空']];
const hubs = [['HKG', '香港', 'HKG', '香港国际机场'], ['ICN', '首尔', 'ICN', '仁川国际机场'], ['SHA', '上海', 'PVG', '浦东国际机场']];

function segment(from, to, start, minutes, airline, airlinename) {
  const flightnum = airline + between(100, 989);
  return {
    airline, airlinename, flightnum, carrierflightnum: '', codeshare: 'false',
    fromcity: from[0], fromcityname: from[1], tocity: to[0], tocityname: to[1],
    takeoffport: from[2], takeoffportname: from[3], landingport: to[2], landingportname: to[3],
    fromterminal: pick(['T1', 'T2', 'T3']), toterminal: pick(['T1', 'T2']),
    takeofftime: day + clock(start), landingtime: (start + minutes >= 1440 ? '20261217' : day) + clock(start + minutes),
    planetype: pick(planes)[0], duration: `${Math.floor(minutes / 60)}小时${minutes % 60}分`, meal: '含餐食', plane: '333',
    stop: 0, stopinfolist: [], tpm: String(minutes * 8),
    baggages: { baggagepieces: '2', baggageweight: '23', baggageweightunit: 'KG' },
    cabininfo: { basecabin: 'Y', cabin: 'Y', cabingrade: '经济舱' },
  };
}

function intlOffer(index) {
  const [airline, airlinename] = pick(intlAirlines);
  const from = ['BJS', '北京', 'PEK', '首都国际机场'];
  const to = ['TYO', '东京', 'NRT', '成田国际机场'];
  const start = 7 * 60 + index * 25;
  let cabingroups;
  let total;
  if (index % 3 === 0) {
    const hub = pick(hubs);
    const first = between(150, 230);
    const layover = between(70, 180);
    const second = between(180, 260);
    cabingroups = [segment(from, hub, start, first, airline, airlinename), segment(hub, to, start + first + layover, second, airline, airlinename)];
    total = first + layover + second;
  } else {
    total = between(210, 250);
    cabingroups = [segment(from, to, start, total, airline, airlinename)];
  }
  const fare = between(18, 60) * 100;
  const tax = between(3, 7) * 100 + 30;
  return {
    cabingroups, duration: `${Math.floor(total / 60)}小时${total % 60}分`, finallyprice: fare, pricenum: fare, taxamount: tax,
    orderchannel: '6', seating: pick(['>9', String(between(2, 9))]), ticketingcarrier: airline,
    transfertime: cabingroups.length > 1 ? '1' : '0', requesttime: '2026-12-16 08:00:00', rph: String(index + 1),
    availableJourney: `AJ-BJS-TYO-${index + 1}`, ticketrulerq: JSON.stringify({ carrier: airline, fare, rph: index + 1 }),
    cabingroupaes: hex(48), secretkey: hex(32),
  };
}

const envelope = (rspData, withMessage) => ({
  msgType: 'N', rspCode: '000000', ...(withMessage ? { rspMsg: '查询成功' } : {}), rspData,
});
fs.mkdirSync(out, { recursive: true });
const domestic = Array.from({ length: 33 }, (_, i) => domesticFlight(i));
fs.writeFileSync(path.join(out, 'china-in-flights.json'), JSON.stringify(envelope(domestic, false), null, 1) + '\n');
const intl = Array.from({ length: 30 }, (_, i) => intlOffer(i));
fs.writeFileSync(path.join(out, 'china-out-flights.json'), JSON.stringify(envelope(intl, true), null, 1) + '\n');
