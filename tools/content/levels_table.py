"""Per-level scene configuration: the truck's required particle count and the camera's start
height, one entry per level index. Levels past the shipped ones keep the defaults."""

LEVEL_COUNT = 100

# Shipped levels override these (index: value).
# The first theme (assets/Levels, made by make_levels.py): the truck holds about 50 particles
# before its load reaches the trigger area, so no level asks for more than 45.
_REQUIRED = {0: 30, 1: 35, 2: 35, 3: 30, 4: 45, 5: 35, 6: 40, 7: 45, 8: 45, 9: 45,
             # The desert theme.
             10: 35, 11: 35, 12: 35, 13: 35, 14: 40, 15: 35, 16: 35, 17: 40, 18: 40, 19: 40,
             # The snow theme (levels_theme2.py): sinks take water, so each pool holds a good
             # deal more than the truck needs.
             20: 40, 21: 40, 22: 40, 23: 40, 24: 40, 25: 45, 26: 45, 27: 45, 28: 45, 29: 45,
             # The cave theme (levels_theme3.py).
             30: 40, 31: 40, 32: 45, 33: 40, 34: 40, 35: 45, 36: 40, 37: 45, 38: 40, 39: 45,
             # The jungle theme (levels_theme4.py): grey water and lava change what reaches the
             # truck, so each level's count is set against what its route delivers.
             40: 40, 41: 40, 42: 40, 43: 42, 44: 42, 45: 42, 46: 42, 47: 42, 48: 42, 49: 42,
             # The volcano theme (levels_theme5.py): a bomb's pocket keeps the water that lit it.
             50: 35, 51: 30, 52: 40, 53: 35, 54: 40, 55: 35, 56: 40, 57: 45, 58: 45, 59: 45,
             # The beach theme (levels_theme6.py): a glass container keeps a few particles
             # under its doorway.
             60: 35, 61: 35, 62: 40, 63: 45, 64: 40, 65: 40, 66: 40, 67: 45, 68: 45, 69: 45,
             # The night theme (levels_theme7.py).
             70: 40, 71: 40, 72: 40, 73: 40, 74: 40, 75: 40, 76: 40, 77: 40, 78: 40, 79: 40,
             # The factory theme (levels_theme8.py): moving plates hold back part of the stream,
             # and level 87's crate a pool behind it.
             80: 35, 81: 40, 82: 40, 83: 40, 84: 40, 85: 40, 86: 35,
             # The candy theme (levels_theme9.py): drains and the gear's well keep some water.
             90: 40, 91: 40, 92: 40, 93: 40, 94: 40, 95: 40, 96: 40, 97: 40, 98: 40, 99: 40}
_CAMERA_START = {
    # Level 1 starts at the bottom marker, so its camera never moves.
    0: -4.0,
    # Level 7 is the first two screens high: its pool sits at about y 19 to 21 and its truck at
    # the usual bottom, so the camera starts at 16 (a 9:16 view shows y 7.1 to 24.9) and follows
    # the water down to the bottom marker. The play tests' tall level (tests/assets/Levels/tall)
    # is built to this; a shipped level 7 keeps its pool in that first view.
    6: 16.0,
    # Level 8 is two screens, level 9 two and a half, level 10 three.
    7: 16.0,
    8: 24.0,
    9: 31.5,
    # The desert theme: level 15 is a screen and a half; its pool shows below the top bar on
    # a 3:4 tablet too.
    14: 5.0,
    # Level 20 is a screen and a third: its pool sits above the usual view.
    19: 1.5,
    # The snow theme: levels 26 and 28 are two screens, 29 and 30 two and a half.
    25: 16.0,
    27: 16.0,
    28: 24.0,
    29: 24.0,
    # The cave theme: the camera starts with the pool at the top of the view.
    30: 8.0,
    31: 8.0,
    32: 12.0,
    33: 16.0,
    34: 16.0,
    35: 20.0,
    36: 20.0,
    37: 24.0,
    38: 28.0,
    39: 30.0,
    # The jungle theme: two to three and a half screens.
    40: 16.0,
    41: 16.0,
    42: 24.0,
    43: 24.0,
    44: 31.5,
    45: 31.5,
    46: 31.5,
    47: 31.5,
    48: 38.5,
    49: 38.5,
    # The volcano theme: levels 55 and 58 are a screen and a half, 57 two screens, 59 two and
    # a half, 60 three.
    54: 4.0,
    56: 16.0,
    57: 4.0,
    58: 24.0,
    59: 31.5,
    # The beach theme: one to three and a half screens.
    62: 16.0,
    63: 24.0,
    64: 16.0,
    65: 16.0,
    66: 24.0,
    67: 27.3,
    68: 20.0,
    69: 31.0,
    # The night theme: the camera starts with the pool at the top of the view.
    70: 8.0,
    71: 8.0,
    72: 8.0,
    # Two screens: the wheel's shelf, then the gear's.
    73: 16.0,
    74: 8.0,
    75: 16.0,
    76: 16.0,
    77: 16.0,
    # Two and a half screens, then three.
    78: 20.0,
    79: 26.0,
    # The factory theme: the camera starts with the pool at the top of the view.
    80: 4.0,
    81: 4.0,
    82: 4.0,
    84: 4.0,
    83: 4.0,
    85: 9.0,
    86: 4.0,
    87: 21.0,
    88: 9.0,
    89: 24.0,
    # The candy theme: two screens and more, the pool at the top of the view.
    90: 16.0,
    91: 16.0,
    92: 16.0,
    93: 24.0,
    94: 16.0,
    95: 24.0,
    96: 24.0,
    97: 24.0,
    98: 28.0,
    # The finale: four screens.
    99: 32.0,
}

REQUIRED = [float(_REQUIRED.get(i, 40)) for i in range(LEVEL_COUNT)]
# One screen: the view from the pool down to the truck.
DEFAULT_CAMERA_START = -3.0
CAMERA_START = [float(_CAMERA_START.get(i, DEFAULT_CAMERA_START)) for i in range(LEVEL_COUNT)]
