"""The ten themes: their names, the stars each needs, and the level look each gives the game
scene's walls and background. Levels i*10 .. i*10+9 are drawn in theme i's look."""

# name, wall face (wall sides and end pieces), wall side (wall faces), background tint.
# Backgrounds stay light or clearly darker than the sand (#d9a35f-ish) so that sand, grey rock and
# blue water read on every one.
THEMES = [
    ("meadow", "#5f9e4a", "#84c25f", "#ffffff"),
    ("desert", "#a35f2a", "#d18a45", "#ffffff"),
    ("snow", "#7d9bc4", "#c9dcf2", "#ffffff"),
    ("cave", "#5a4d6b", "#7d6f91", "#ffffff"),
    ("jungle", "#2f7a4f", "#4fa36a", "#ffffff"),
    ("volcano", "#5b3a3a", "#9c4a3a", "#ffffff"),
    ("beach", "#3f9fb8", "#f2d49b", "#ffffff"),
    ("night", "#2d3561", "#4b5694", "#ffffff"),
    ("factory", "#6d7580", "#a3abb5", "#ffffff"),
    ("candy", "#e06aa3", "#f7b2d3", "#ffffff"),
]

NAMES = [t[0] for t in THEMES]
TITLES = [n.upper() for n in NAMES]

# Stars each theme needs. Theme n opens after level 10n is finished; by then a player has 10n
# levels behind them: 2 stars a level gives 20n, so each requirement sits just under it (a
# two-star player opens every theme on time, a mostly-two-star player replays a level or two),
# and a three-star player (30n) never waits.
REQUIRED_STARS = [0] + [18 * n for n in range(1, 10)]

LEVELS_PER_THEME = 10


def look(i):
    """Theme i's materials for the ThemeController."""
    name, face, side, bg = THEMES[i]
    return {
        "wallFaceMat": {"color": face, "texture": "grain"},
        "wallSideMat": {"color": side, "texture": "grain"},
        "levelBGMat": {"color": bg, "texture": "backdrop_" + name},
    }
