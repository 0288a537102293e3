/* Start-up as a player sees it: runs a program and times its exec to the first non-black pixels
 * in a small square at the centre of the X screen (where a centred window, or a full-screen
 * picture, shows its middle), polled every half millisecond. The same for the game and the
 * reference floor, so their first frames can be compared. The program is left running in a
 * session of its own; its process id goes to standard output with the time.
 *   first_pixels [timeout_s] -- program args...   prints "pid PID first_pixels_ms MS"
 * MS is -1 when nothing showed within the timeout. Needs DISPLAY, an X server whose root
 * window is black (Xvfb -br). */
#define _GNU_SOURCE
#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>
#include <time.h>
#include <unistd.h>

enum { SQUARE = 16 };

static double now_ms(void) {
    struct timespec ts;
    clock_gettime(CLOCK_MONOTONIC, &ts);
    return ts.tv_sec * 1000.0 + ts.tv_nsec / 1e6;
}

/* Whether any pixel of the square at (x, y) is not black. */
static int shows_something(Display* d, Window root, int x, int y) {
    XImage* im = XGetImage(d, root, x, y, SQUARE, SQUARE, AllPlanes, ZPixmap);
    if (!im) return 0;
    int found = 0;
    for (int j = 0; j < SQUARE && !found; j++)
        for (int i = 0; i < SQUARE && !found; i++) found = (XGetPixel(im, i, j) & 0xFFFFFF) != 0;
    XDestroyImage(im);
    return found;
}

int main(int argc, char** argv) {
    int arg = 1;
    double timeout_s = 10;
    if (arg < argc && strcmp(argv[arg], "--") != 0) timeout_s = atof(argv[arg++]);
    if (arg < argc && strcmp(argv[arg], "--") == 0) arg++;
    if (arg >= argc) {
        fprintf(stderr, "usage: first_pixels [timeout_s] -- program args...\n");
        return 2;
    }
    Display* d = XOpenDisplay(NULL);
    if (!d) {
        fprintf(stderr, "first_pixels: no display\n");
        return 1;
    }
    const int screen = DefaultScreen(d);
    const Window root = RootWindow(d, screen);
    const int x = DisplayWidth(d, screen) / 2 - SQUARE / 2;
    const int y = DisplayHeight(d, screen) / 2 - SQUARE / 2;
    /* The last program's window may take a moment to go. */
    const struct timespec pause = {0, 500000};
    for (int tries = 0; shows_something(d, root, x, y); tries++) {
        if (tries == 10000) {
            fprintf(stderr, "first_pixels: the screen's centre is not black before the start\n");
            return 1;
        }
        nanosleep(&pause, NULL);
    }
    const double start = now_ms();
    const pid_t pid = fork();
    if (pid == 0) {
        /* Its output must not hold the caller's pipe open after this tool has reported. */
        if (!freopen("/dev/null", "w", stdout)) _exit(127);
        setsid();
        execvp(argv[arg], argv + arg);
        _exit(127);
    }
    double shown = -1;
    while (now_ms() - start < timeout_s * 1000) {
        if (shows_something(d, root, x, y)) {
            shown = now_ms() - start;
            break;
        }
        nanosleep(&pause, NULL);
    }
    printf("pid %d first_pixels_ms %.1f\n", (int)pid, shown);
    XCloseDisplay(d);
    return 0;
}
