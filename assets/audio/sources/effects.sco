; The effects. Each opens with its name, its length in seconds, its level in decibels
; against the others and its share of the room. The instruments explain their columns.

; SoundLogo seconds=2.4 level=-1 room=0.25
; Bubbles while the shadow forms, then a chord as the logo rises from it.
i "drip"    0.25 0.1  0.6 65
i "drip"    0.40 0.1  0.7 67
i "drip"    0.53 0.1  0.8 72
i "boing"   0.66 0.3  0.4 55 72 0.6 16
i "glass"   0.72 0.3  0.5 76
i "glass"   0.85 0.3  0.5 79
i "glass"   1.00 0.8  0.7 84
i "keys"    1.00 1.1  0.4 48
i "keys"    1.00 1.1  0.3 64
i "keys"    1.00 1.1  0.3 67
i "keys"    1.00 1.1  0.2 74

; SoundJump seconds=0.22 level=-4 room=0.02
i "boing"   0    0.14 1   54 73 0.7 32
i "squelch" 0    0.05 0.3 78 94 70

; SoundPoint seconds=0.36 level=-4 room=0.06
i "drip"    0    0.05 0.9 81
i "drip"    0.05 0.1  1   88
i "marimba" 0.06 0.05 0.4 88

; SoundDies seconds=0.8 level=1 room=0.08
i "burst"   0    0.22 1.2 106 72
i "squelch" 0    0.28 0.8 96 60 34
i "boing"   0.04 0.55 0.8 74 42 1.8 13
i "fizz"    0.2  0.45 0.4 58 76 6

; SoundIncrease seconds=0.48 level=-1 room=0.05
i "boing"   0    0.08 0.8 48 60 0 1
i "boing"   0.09 0.08 0.9 53 65 0 1
i "boing"   0.18 0.2  1   58 74 1.2 20
i "squelch" 0    0.3  0.2 68 92 22

; SoundDecrease seconds=0.42 level=-2 room=0.04
i "boing"   0    0.3  0.9 72 48 1 28
i "squelch" 0    0.32 0.5 100 72 28

; SoundSelect seconds=0.2 level=-4 room=0.03
i "drip"    0    0.04 1   79
i "marimba" 0.01 0.02 0.4 67

; SoundBack seconds=0.24 level=-5 room=0.03
i "boing"   0    0.04 0.9 72 67 0 1
i "boing"   0.08 0.07 1   65 57 0 1

; SoundExplosion seconds=1.4 level=0 room=0.15
; A thump, a roar and falling glass.
i "boing"   0    0.4  0.9 50 24 1 30
i "burst"   0    1.2  1.4 102 45
i "burst"   0    0.2  0.5 118 96
i "bones"   0.08 0.05 0.2 98
i "bones"   0.17 0.05 0.17 103.4
i "bones"   0.29 0.05 0.14 95.3
i "bones"   0.38 0.05 0.1 101
i "bones"   0.55 0.05 0.07 99.5

; SoundCheckpoint seconds=1.1 level=-1 room=0.2
i "drip"    0    0.05 0.8 67
i "glass"   0    0.05 0.6 74
i "glass"   0.07 0.05 0.6 79
i "glass"   0.14 0.05 0.6 81
i "glass"   0.21 0.3  0.8 86

; SoundConfirmLong seconds=1.3 level=0 room=0.18
; The slime's tune, in a hurry.
i "pulse"   0    0.06 0.7 72
i "pulse"   0.08 0.06 0.7 74
i "pulse"   0.16 0.06 0.8 77
i "pulse"   0.24 0.12 0.9 81
i "pulse"   0.40 0.06 0.8 79
i "pulse"   0.48 0.36 0.9 84
i "keys"    0.48 0.5  0.5 53
i "keys"    0.48 0.5  0.4 69
i "glass"   0.48 0.3  0.4 77
i "fizz"    0.5  0.5  0.3 84 96 7

; SoundGlue seconds=0.28 level=-3 room=0.02
; A tacky peel that ends in a pop.
i "squelch" 0    0.13 1   72 98 60
i "boing"   0    0.12 0.3 45 55 3 60
i "drip"    0.12 0.02 0.9 74

; SoundSplash seconds=0.7 level=-2 room=0.1
i "boing"   0    0.07 0.7 64 48 0 1
i "burst"   0.01 0.55 0.9 114 96
i "fizz"    0.05 0.5  0.5 72 94 12

; SoundDigest seconds=0.36 level=-2 room=0.03
; A slurp and a gulp.
i "squelch" 0    0.14 0.7 92 72 38
i "boing"   0.03 0.1  0.8 62 46 2 38
i "boing"   0.17 0.1  1   45 63 1 25
