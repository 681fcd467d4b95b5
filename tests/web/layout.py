"""Where the program's window and its controls are on the page, and what the graph shows.

The program's window covers the page without a frame of Qt's, so its inner area starts at the page's corner.
The buttons keep their design places there (window/Layout.h, in twips, 15 to a pixel); the views stretch over
the screen, so the graph is found by its axes.
"""

FRAME_LEFT, FRAME_TOP = 0, 0
TWIPS_PER_PIXEL = 15
# window/Layout.h: {left, top, width, height} in twips.
RUN = (240, 120, 1095, 495)
STOP = (1320, 120, 1455, 495)
# The pendulum view's design place; it only grows from there.
PENDULUM = (2880, 0, 8800, 5000)

WHITE = (255, 255, 255)
# views/GraphView.cpp: the axes, dotted, and the turning marks across the whole height.
AXIS = (0, 200, 255)
TURNING_MARK = (0, 255, 0)
# SetScalePict2: the graph spans 20 simulated seconds across.
GRAPH_SECONDS = 20


def on_page(rect):
    left, top, width, height = (value / TWIPS_PER_PIXEL for value in rect)
    return FRAME_LEFT + left, FRAME_TOP + top, width, height


def centre(rect):
    left, top, width, height = on_page(rect)
    return left + width / 2, top + height / 2


def window_drawn(browser):
    """Whether RUN shows with its caption (more colours than a face and a border)."""
    return len(browser.picture(*on_page(RUN)).colours()) >= 4


class Window:
    def __init__(self, picture):
        self.graph_rect = find_graph(picture)

    def run_button(self):
        return centre(RUN)

    def stop_button(self):
        return centre(STOP)

    def pendulum_area(self):
        return on_page(PENDULUM)

    def graph_area(self):
        return self.graph_rect

    def graph(self, before_run):
        return Graph(before_run)


def find_graph(picture):
    """The graph's picture on the page, (left, top, width, height): its time axis is the row below the page's
    middle with the most axis-coloured pixels, its value axis the leftmost axis-coloured column on that row,
    and the picture the white and axis-coloured run of that row and of that column."""
    def axis_pixels(y):
        return sum(1 for x in range(0, picture.width, 2) if picture.pixel(x, y) == AXIS)

    axis_row = max(range(picture.height // 2, picture.height), key=axis_pixels)
    assert axis_pixels(axis_row) > 50, "no graph found"
    axis_column = next(x for x in range(picture.width) if picture.pixel(x, axis_row) == AXIS)

    def inside(x, y):
        return picture.pixel(x, y) in (WHITE, AXIS)

    right = axis_column
    while right + 1 < picture.width and inside(right + 1, axis_row):
        right += 1
    top = axis_row
    while top > 0 and inside(axis_column + 1, top - 1):
        top -= 1
    bottom = axis_row
    while bottom + 1 < picture.height and inside(axis_column + 1, bottom + 1):
        bottom += 1
    return axis_column, top, right + 1 - axis_column, bottom + 1 - top


class Graph:
    def __init__(self, before_run):
        self.before_run = before_run

    def drawn_until(self, picture):
        """The simulated time the plotted curves reach in a picture of the graph's area, or None before the
        first sample: the rightmost column with a pixel that the picture before the run did not have, other than
        a turning mark's."""
        for x in range(picture.width - 1, -1, -1):
            if any(picture.pixel(x, y) not in (self.before_run.pixel(x, y), TURNING_MARK)
                   for y in range(picture.height)):
                return x / picture.width * GRAPH_SECONDS
        return None
