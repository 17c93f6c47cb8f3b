"""Per-level scene configuration: the truck's required particle count and the camera's start
height, one entry per level index. Levels past the shipped ones keep the defaults."""

LEVEL_COUNT = 100

# Shipped levels override these (index: value).
_REQUIRED = {}
_CAMERA_START = {}

REQUIRED = [float(_REQUIRED.get(i, 40)) for i in range(LEVEL_COUNT)]
# One screen: the view from the pool down to the truck.
DEFAULT_CAMERA_START = -3.0
CAMERA_START = [float(_CAMERA_START.get(i, DEFAULT_CAMERA_START)) for i in range(LEVEL_COUNT)]
