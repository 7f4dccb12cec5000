"""Keys and clicks as a person gives them: a tap that ends a screen acts once, the keyboard works
after a click, and pink is transparent on an 8-bit desktop."""

import time

from harness import (CONFIRM_CURSORS, CURSOR_SIZE, ROOT_CURSORS, E2ETestCase, ZONES, centre,
                     confirmation_at, credits_screen, on_screen_1, root_menu_at, work_folder)

# A person's ordinary taps, and a long press.
TAPS = (0.10, 0.12, 0.15)


def pinkish(rgb):
    """The mask pink, or the palette's magenta that an 8-bit window turns it into."""
    r, g, b = rgb
    return r >= 128 and g <= 64 and b >= 192


def pink_in(shot, x0, y0, x1, y1, step=4):
    """How many sampled pixels of the box (inclusive) look pink."""
    return sum(1 for y in range(y0, y1 + 1, step) for x in range(x0, x1 + 1, step)
               if pinkish(shot.pixel(x, y)))


def cursor_box(place):
    x, y = place
    return (x, y, x + CURSOR_SIZE[0] - 1, y + CURSOR_SIZE[1] - 1)


class Teclas(E2ETestCase):

    def start(self, depth=24):
        self.game_ = self.game(self.xvfb(depth))
        self.game_.start(root_menu_at("play"))
        return self.game_

    def stays(self, condition, what, seconds=0.6):
        time.sleep(seconds)
        shot = self.game_.screenshot()
        self.assertTrue(self.game_.running(), what + ": the game ended")
        self.assertTrue(condition(shot), what)

    def test_a_tap_that_ends_a_screen_acts_once(self):
        game = self.start()
        game.press("Down", hold=0.12)
        game.wait_until(root_menu_at("credits"), what="credits selected")
        for hold in TAPS:
            game.press("Return", hold=hold)
            game.wait_until(credits_screen, what="the credits")
            self.stays(credits_screen, "the credits after the Enter that opened them (%.2f s)"
                       % hold, 0.3)
            game.press("Escape", hold=hold)
            game.wait_until(root_menu_at("credits"), what="the root menu after Esc")
            self.stays(root_menu_at("credits"), "the root menu after a %.2f s Esc" % hold)
        # Enter that closes the credits does not open them again either.
        game.press("Return", hold=0.12)
        game.wait_until(credits_screen, what="the credits once more")
        time.sleep(0.3)
        game.press("Return", hold=0.15)
        game.wait_until(root_menu_at("credits"), what="the root menu after Enter")
        self.stays(root_menu_at("credits"), "the root menu after Enter closed the credits")

        # Enter held 350 ms on yes leads to the root menu, which stays.
        game.press("Up", hold=0.12)
        game.wait_until(root_menu_at("play"), what="play selected")
        game.press("Return", hold=0.12)
        game.wait_until(on_screen_1, what="play")
        game.press("Escape", hold=0.12)
        game.wait_until(confirmation_at("no"), what="the confirmation")
        game.press("Left", hold=0.12)
        game.wait_until(confirmation_at("yes"), what="yes")
        game.press("Return", hold=0.35)
        game.wait_until(root_menu_at("play"), what="the root menu after yes")
        self.stays(root_menu_at("play"), "the root menu after a 350 ms Enter on yes")

        # Esc pressed on purpose in the root menu quits at once.
        game.press("Escape", hold=0.12)
        self.assertEqual(game.wait_exit(5), 0)

    def test_esc_held_through_yes_does_not_quit(self):
        game = self.start()
        game.press("Return", hold=0.12)
        game.wait_until(on_screen_1, what="play")
        game.key_down("Escape")
        try:
            game.wait_until(confirmation_at("no"), what="the confirmation")
            game.press("Left", hold=0.12)
            game.wait_until(confirmation_at("yes"), what="yes")
            game.press("Return", hold=0.1)
            game.wait_until(root_menu_at("play"), what="the root menu after yes")
            self.stays(root_menu_at("play"), "the root menu with Esc still held")
        finally:
            game.key_up("Escape")
        self.stays(root_menu_at("play"), "the root menu once Esc is let go", 0.3)
        game.press("Escape", hold=0.12)  # a new press quits
        self.assertEqual(game.wait_exit(5), 0)

    def test_an_arrow_held_from_play_does_not_answer_the_question(self):
        game = self.start()
        game.press("Return", hold=0.12)
        game.wait_until(on_screen_1, what="play")
        game.key_down("Right")  # player one steering, as when someone presses Esc
        try:
            time.sleep(0.2)
            game.press("Escape", hold=0.12)
            game.wait_until(confirmation_at("no"), what="the confirmation")
            for _ in range(5):
                time.sleep(0.12)
                self.assertTrue(confirmation_at("no")(self.game_.screenshot()),
                                "the choice moved off no with Right held")
            game.press("Return", hold=0.1)  # meant as no
            game.wait_until(on_screen_1, what="play again after no")
        finally:
            game.key_up("Right")
        self.stays(on_screen_1, "play after no")

    def test_the_keys_move_the_cursor_after_credits_opened_by_a_click(self):
        game = self.start()
        game.click(*centre(ZONES["credits"]), hold=0.1)  # the pointer stays on CREDITS
        game.wait_until(credits_screen, what="the credits from a click")
        game.press("Escape", hold=0.12)
        game.wait_until(root_menu_at("credits"), what="the root menu after Esc")
        for key, option in [("Down", "exit"), ("Up", "credits"), ("Up", "play")]:
            game.press(key, hold=0.12)
            game.wait_until(root_menu_at(option), what="%s by %s, the pointer resting on CREDITS"
                            % (option, key))

    def test_the_keyboard_works_after_a_click(self):
        game = self.start()
        game.click(*centre(ZONES["play"]), hold=0.1)  # the pointer stays in the play zone
        game.wait_until(on_screen_1, what="play from a click")
        game.press("Escape", hold=0.12)
        game.wait_until(confirmation_at("no"), what="the confirmation")
        game.press("Left", hold=0.12)
        game.wait_until(confirmation_at("yes"), what="yes by the keys")
        game.press("Return", hold=0.12)
        game.wait_until(root_menu_at("play"), what="the root menu")
        game.press("Down", hold=0.12)
        game.wait_until(root_menu_at("credits"), what="credits by Down, the pointer resting")
        game.press("Down", hold=0.12)
        game.wait_until(root_menu_at("exit"), what="exit by Down")
        game.press("Return", hold=0.12)
        self.assertEqual(game.wait_exit(5), 0)

    def test_pink_is_transparent_on_an_8_bit_desktop(self):
        # The built pictures, as a player sees them. The palette changes every colour, so the
        # screens are told apart by time and only pink is looked for: around the cursor, and in
        # the barrier's opening away from the players.
        game = self.game_ = self.game(self.xvfb(8), work_folder("real"))
        game.start()
        time.sleep(0.5)
        self.assertEqual(pink_in(game.screenshot(), *cursor_box(ROOT_CURSORS["play"])), 0,
                         "a pink box around the cursor")
        game.press("Return", hold=0.12)
        time.sleep(0.8)
        self.assertEqual(pink_in(game.screenshot(), 560, 100, 780, 480), 0,
                         "pink in the barrier's opening")
        game.press("Escape", hold=0.12)
        time.sleep(0.5)
        self.assertEqual(pink_in(game.screenshot(), *cursor_box(CONFIRM_CURSORS["no"])), 0,
                         "a pink box around the cursor of the confirmation")
        self.assertTrue(game.running())
