; The instruments of the music and the effects, and the room they play in.
; A note is: p3 seconds, p4 strength (0 to 1), p5 MIDI key. The renderer defines
; PAN (0 left to 1 right), ROOM and ECHO (send levels) and ECHO_TIME (seconds).

sr = 44100
ksmps = 7
nchnls = 2
0dbfs = 1
seed 2

gaDry init 0

; Sends a note to the room, fading it in and out so that it never clicks.
opcode Play, 0, aii
  aSound, iAttack, iRelease xin
  iHeld = max(p3 - iAttack, 0.001)
  xtratim iRelease
  aShape transeg 0, iAttack, 0, 1, iHeld, 0, 1, iRelease, -3, 0
  gaDry += aSound * aShape * p4 * 0.1
endop

; Falls from 1 to a thousandth in the given time.
opcode Decay, a, i
  iSeconds xin
  aLevel expon 1, iSeconds, 0.001
  xout aLevel
endop

; A key's frequency, scooped into from below, with a vibrato that sets in late.
opcode Sung, k, iiii
  iKey, iScoop, iScoopTime, iVibrato xin
  kBend linseg -iScoop, iScoopTime, 0
  kDepth linseg 0, 0.14, 0, 0.25, iVibrato
  xout cpsmidinn(iKey) * semitone(kBend + poscil:k(kDepth, 5.6))
endop

; A sine whose phase is bent by a second one, at a ratio of its frequency.
opcode Fm, a, iia
  iHz, iRatio, aIndex xin
  xout tablei:a(phasor:a(iHz) + poscil:a(aIndex, iHz * iRatio) / (2 * $M_PI), -1, 1, 0, 1)
endop

opcode Glide, a, iii
  iFrom, iTo, iSeconds xin
  xout poscil:a(1, expseg:a(iFrom, iSeconds, iTo, 10, iTo))
endop

opcode Hiss, a, ii
  iHz, iWidth xin
  xout butterbp(rand:a(1, random:i(0, 1), 1), iHz, iWidth)
endop

; ---- Melody ----

instr ocarina
  kHz Sung p5, 0.7, 0.035, 0.16
  aTone = poscil:a(1, kHz) + poscil:a(0.22, kHz * 2) + poscil:a(0.13, kHz * 3)
  aBreath = Hiss(cpsmidinn(p5) * 2, 500) * (0.08 + Decay(0.2))
  Play (aTone + aBreath) * linseg:a(1, 0.2, 0.75), 0.012, 0.08
endin

instr flute
  kHz Sung p5, 0.25, 0.06, 0.14
  aTone = poscil:a(1, kHz) + poscil:a(0.3, kHz * 2) + poscil:a(0.07, kHz * 3)
  Play (aTone + Hiss(cpsmidinn(p5) * 2, 900) * 0.16) * linseg:a(0.8, 0.3, 1, 1.5, 0.6), 0.05, 0.2
endin

instr wah
  kHz Sung p5, 1, 0.045, 0.22
  kOpen expseg 700, 0.06, 3000, 0.3, 1500, 10, 1400
  Play K35_lpf(butterhp(vco2(0.5, kHz, 2, 0.35), kHz / 2), kOpen, 4), 0.006, 0.07
endin

instr pulse
  kHz Sung p5, 0.3, 0.02, 0.2
  aTone vco2 1, kHz, 2, 0.3 + poscil:k(0.08, 1.3)
  Play butterlp(butterhp(aTone, kHz / 2), 2800) * linseg:a(1, 0.12, 0.7), 0.004, 0.06
endin

instr theremin
  kHz Sung p5, 1.2, 0.06, 0.45
  Play poscil:a(1, kHz) + poscil:a(0.25, kHz * 2) + poscil:a(0.1, kHz * 3), 0.03, 0.12
endin

; ---- Struck and plucked ----

instr marimba
  iHz = cpsmidinn(p5)
  Play poscil:a(Decay(0.9), iHz) + poscil:a(Decay(0.2) * 0.35, iHz * 4), 0.002, 0.4
endin

instr bones
  iHz = cpsmidinn(p5)
  aKnock = Hiss(1800, 1200) * Decay(0.03) * 0.6
  Play poscil:a(Decay(0.65), iHz) + poscil:a(Decay(0.16) * 0.5, iHz * 3) + aKnock, 0.001, 0.25
endin

instr kalimba
  iHz = cpsmidinn(p5)
  Play Fm(iHz, 1, Decay(0.6) * 1.1) * Decay(2) + poscil:a(Decay(0.1) * 0.15, iHz * 5.9), 0.002, 0.7
endin

instr glass
  iHz = cpsmidinn(p5)
  Play Fm(iHz, 3, Decay(1.4) * 0.7) * Decay(2.2) + poscil:a(Decay(1.6) * 0.2, iHz * 1.004), 0.002, 0.9
endin

instr keys
  Play Fm(cpsmidinn(p5), 1, 0.6 + Decay(1.2) * 1.6) * Decay(4), 0.003, 0.09
endin

instr harpsichord
  iHz = cpsmidinn(p5)
  aStrings = butterhp(vco2(1, iHz, 2, 0.15), iHz / 2) + vco2(0.35, iHz * 2.003)
  Play butterlp(aStrings, expseg:k(4200, 0.25, 1400, 10, 900)) * Decay(1.4), 0.002, 0.08
endin

; A bubble: its pitch springs up to the note.
instr drip
  iHz = cpsmidinn(p5)
  Play Glide(iHz * 0.55, iHz, 0.03) * Decay(0.35), 0.002, 0.15
endin

; ---- Harmony and bass ----

instr strings
  iHz = cpsmidinn(p5)
  aSection = vco2(1, iHz * 0.997, 0, 0.5, rnd(1)) + vco2(0.7, iHz * 1.004, 0, 0.5, rnd(1))
  Play butterlp(aSection, 1300), min(0.25, p3 / 2), 0.45
endin

instr organ
  iHz = cpsmidinn(p5)
  aPipes = poscil:a(1, iHz) + poscil:a(0.6, iHz * 2.002) + poscil:a(0.35, iHz * 3) + poscil:a(0.15, iHz * 4)
  Play aPipes * (1 + poscil:a(0.15, 6)), 0.02, 0.12
endin

instr roundBass
  Play Fm(cpsmidinn(p5), 1, 0.9 + Decay(0.5) * 1.5) * Decay(4.5), 0.005, 0.06
endin

instr rubberBass
  iHz = cpsmidinn(p5)
  aGrowl K35_lpf vco2(0.6, iHz), expseg:k(1900, 0.11, 420, 10, 300), 4
  Play (aGrowl + poscil:a(0.4, iHz)) * Decay(4), 0.004, 0.04
endin

instr tuba
  kHz Sung p5, 0.6, 0.04, 0.05
  Play butterlp(vco2(1, kHz, 2, 0.3), expseg:k(250, 0.04, 800, 0.2, 420, 10, 400)), 0.015, 0.06
endin

; ---- Drums ----

; C kick, D snare, E rim, F hat, G open hat, A low tom, B high tom, c cymbal, d shaker, e pipe.
instr drums
  iRing = 0.3
  if p5 == 60 then
    aHit = Glide(160, 52, 0.05) * Decay(0.32) * 1.2
  elseif p5 == 62 then
    aHit = Hiss(2400, 3600) * Decay(0.24) * 1.7 + Glide(260, 180, 0.03) * Decay(0.15) * 0.6
  elseif p5 == 64 then
    aHit = (poscil:a(0.45, 830) + poscil:a(0.25, 1370)) * Decay(0.08)
  elseif p5 == 65 then
    aHit = Hiss(7500, 3500) * Decay(0.07) * 0.55
  elseif p5 == 67 then
    aHit = Hiss(7000, 3500) * Decay(0.35) * 0.4
  elseif p5 == 69 then
    aHit = Glide(150, 95, 0.12) * Decay(0.4) * 0.8
  elseif p5 == 71 then
    aHit = Glide(230, 150, 0.1) * Decay(0.3) * 0.7
  elseif p5 == 72 then
    iRing = 1.6
    aHit = Hiss(5500, 4500) * Decay(1.8) * 0.45
  elseif p5 == 74 then
    aHit = Hiss(5800, 2500) * linseg:a(0, 0.015, 1) * Decay(0.14) * 0.8
  else
    aHit = Fm(587, 1.41, Decay(0.3) * 2.5) * Decay(0.3) * 0.3
  endif
  p3 = iRing
  Play aHit, 0.001, 0.02
endin

; ---- Noises. Those that slide go from key p5 to key p6. ----

; A soft body springing: p7 is the wobble in semitones, p8 its rate in hertz.
instr boing
  kHz = expon:k(cpsmidinn(p5), p3, cpsmidinn(p6)) * semitone(poscil:k(p7, p8))
  aBody = poscil:a(1, kHz) + butterlp(vco2(0.4, kHz, 10), kHz * 4)
  Play aBody * linseg:a(1, p3, 0.35), 0.004, 0.04
endin

; Wet noise through a sliding resonance, chopped at p7 hertz.
instr squelch
  kHz expon cpsmidinn(p5), p3, cpsmidinn(p6)
  aWet = butterlp(butterbp(rand:a(6, random:i(0, 1), 1), kHz, kHz * 0.3), 6000)
  Play aWet * (0.6 + poscil:a(0.4, p7)) * linseg:a(1, p3, 0.2), 0.004, 0.04
endin

; Noise that dies away under a closing filter: spray when high, a blast when low.
instr burst
  kHz expon cpsmidinn(p5), p3, cpsmidinn(p6)
  Play butterlp(butterhp(rand:a(3, random:i(0, 1), 1), cpsmidinn(p6) / 4), kHz) * Decay(p3 * 1.5), 0.004, 0.05
endin

; p7 bubbles at chance pitches between the two keys, thinning out.
instr fizz
  iBubble = 0
  while iBubble < p7 do
    iAlong = iBubble / p7
    schedule "drip", p3 * iAlong ^ 1.4, 0.03, p4 * (1 - 0.8 * iAlong), random:i(p5, p6)
    iBubble += 1
  od
endin

; The intro's noises. C wind, D neon, E crow, F rush, G machines dying, A stream, B drop.
instr story
  if p5 == 60 then
    Play butterbp(rand:a(1.6, random:i(0, 1), 1), 520 + poscil:k(170, 0.4), 160), 1, 1
  elseif p5 == 62 then
    Play butterbp(vco2(1.6, 110), 1300, 1500) * tone(a(0.6 + lfo:k(0.4, 17, 2)), 200), 0.003, 0.05
  elseif p5 == 64 then
    aThroat = vco2(1.5, line:k(560, p3, 420) + randi:k(60, 300))
    Play butterbp(aThroat, 1450, 700) * (1 + poscil:a(0.6, 70)), 0.015, 0.05
  elseif p5 == 65 then
    Play butterbp(rand:a(2.5, random:i(0, 1), 1), expon:k(300, p3, 3000), 600), p3 * 0.8, 0.12
  elseif p5 == 67 then
    schedule "boing", 0, p3, 0.6, 62, 26, 1, 11
  elseif p5 == 69 then
    schedule "burst", 0, p3 * 1.5, 0.9, 110, 90
    schedule "fizz", 0, p3, 0.6, 70, 92, 14
  else
    schedule "drip", 0, 0.1, 2, 89
  endif
endin

; Defined last, so that it runs after every note.
instr room
  denorm gaDry
  aDry butterhp gaDry, 30
  aLeft, aRight pan2 aDry, $PAN
  aSecond init 0
  aFirst delay tone(aDry * $ECHO + aSecond * 0.45, 2500), $ECHO_TIME
  aSecond delay aFirst * 0.6, $ECHO_TIME
  aSend = butterhp(aDry + aFirst, 200) * $ROOM
  aWetLeft, aWetRight reverbsc aSend, aSend, 0.78, 5000
  outs aLeft + aSecond + aWetLeft, aRight + aFirst + aWetRight
  clear gaDry
endin
