"""The root menu, the credits screen and the exit confirmation, by keyboard and by mouse."""

import time

from harness import (Colour, E2ETestCase, START_BOXES, ZONES, centre, confirmation_at,
                     credits_screen, on_screen_1, pointer_pixels, root_menu_at, sea_top, SEA_CYCLE)


def players_at_start(shot):
    return (on_screen_1(shot) and shot.box(Colour.P1["down"]) == START_BOXES[1]
            and shot.box(Colour.P2["down"]) == START_BOXES[2])


def at_rest(colour):
    """A condition met once colour shows in the same place on two screenshots in a row."""
    last = []

    def check(shot):
        found = shot.box(colour)
        rests = found is not None and last == [found]
        last[:] = [found]
        return rests
    return check


class Menus(E2ETestCase):

    def test_keyboard_moves_the_cursor_opens_the_credits_and_quits(self):
        game = self.started_game()
        for key, option in [("Down", "credits"), ("Down", "exit"), ("Down", "play"),
                            ("Up", "exit"), ("Up", "credits")]:
            game.press(key)
            game.wait_until(root_menu_at(option), what="%s after %s" % (option, key))

        game.press("Return")
        game.wait_until(credits_screen, what="the credits")
        self.assertStays(game, credits_screen,
                         "the credits to stay after the Enter that opened them")
        game.press("Return")
        game.wait_until(root_menu_at("credits"), what="the root menu after the credits")

        game.press("Return")
        game.wait_until(credits_screen, what="the credits again")
        game.press("Escape", hold=0.12)  # an ordinary tap, longer than the pause after them
        game.wait_until(root_menu_at("credits"), what="the root menu after Esc")
        self.assertStays(game, root_menu_at("credits"),
                         "the root menu to stay after Esc left the credits")

        game.press("Escape")
        self.assertEqual(game.wait_exit(5), 0)

    def test_mouse_selects_opens_the_credits_and_quits(self):
        game = self.started_game()
        for option in ["exit", "credits", "play"]:
            game.move_mouse(*centre(ZONES[option]))
            game.wait_until(root_menu_at(option), what=option + " under the pointer")
        # The player sees where the pointer is: a pointer the game's own copies would wipe is not.
        self.assertGreater(pointer_pixels(game.xvfb.display), 20)
        # The zone's edge is exact: one pixel left of the credits zone selects nothing.
        x0, y0, _, _ = ZONES["credits"]
        game.move_mouse(x0 - 1, y0)
        self.assertStays(game, root_menu_at("play"), "play kept with the pointer outside the zones")
        game.move_mouse(x0, y0)
        game.wait_until(root_menu_at("credits"), what="credits at the zone's corner")
        # Down is more recent than the pointer resting there: it moves the cursor, and the
        # pointer selects again once it moves.
        game.press("Down")
        game.wait_until(root_menu_at("exit"), what="exit by Down, the pointer resting on credits")
        game.move_mouse(x0 + 5, y0 + 5)
        game.wait_until(root_menu_at("credits"), what="credits again once the pointer moved")

        game.move_mouse(*centre(ZONES["credits"]))
        game.mouse_down()
        game.wait_until(credits_screen, what="the credits from a click")
        self.assertStays(game, credits_screen, "the credits while the button is held", 0.3)
        game.mouse_up()
        self.assertStays(game, credits_screen, "the credits after the button is released", 0.3)
        back = ZONES["back"]
        game.click(back[0] - 1, back[1])
        self.assertStays(game, credits_screen, "the credits after a click beside the back zone",
                         0.3)
        game.click(*centre(back))
        game.wait_until(root_menu_at("credits"), what="the root menu from the back zone")

        game.click(*centre(ZONES["exit"]))
        self.assertEqual(game.wait_exit(5), 0)

    def test_the_credits_back_zone_closes_on_a_click_only(self):
        game = self.started_game()
        game.credits()
        x0, y0, x1, y1 = back = ZONES["back"]
        # The pointer comes into the zone, moves about in it from corner to corner, and rests.
        for x, y in [(x0 - 3, y0 - 3), (x0, y0), centre(back), (x1, y0), (x1, y1), (x0, y1),
                     centre(back)]:
            game.move_mouse(x, y)
            time.sleep(0.05)
        self.assertStays(game, credits_screen, "the credits with the pointer over BACK", 0.6)
        game.click()
        game.wait_until(root_menu_at("credits"), what="the root menu from a click on BACK")

    def test_exit_confirmation_no_goes_on_and_yes_leads_back_to_the_menu(self):
        game = self.started_game()
        game.play(until=players_at_start)
        game.press("Right", hold=0.1)
        moved = game.wait_until(at_rest(Colour.P1["right"]), what="player one turned, at rest")
        before = (moved.box(Colour.P1["right"]), moved.box(Colour.P2["down"]), sea_top(moved))

        game.question()
        time.sleep(2.0)  # the sea would scroll some 110 pixels if the level went on
        game.press("Return")
        after = game.wait_until(on_screen_1, what="play again after no")
        self.assertEqual(after.box(Colour.P1["right"]), before[0])
        self.assertEqual(after.box(Colour.P2["down"]), before[1])
        self.assertLess((sea_top(after) - before[2]) % SEA_CYCLE, 40, "the sea ran on")

        game.question()
        game.yes()
        game.play(until=players_at_start)
        # Reset upright: turning right shifts the sprite down by 56, as at the very start.
        game.press("Right")
        turned = game.wait_until(lambda s: s.box(Colour.P1["right"]) is not None,
                                 what="player one turned right after the reset")
        self.assertEqual(turned.box(Colour.P1["right"])[1], 250 + 56)

        game.question()
        game.move_mouse(*centre(ZONES["yes"]))
        game.wait_until(confirmation_at("yes"), what="yes under the pointer")
        game.click()
        game.wait_until(root_menu_at("play"), what="the root menu after a click on yes")
        game.click(*centre(ZONES["play"]))
        game.wait_until(players_at_start, what="play from the start places after a click")
