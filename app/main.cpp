// Program entry of the real game.
#include "app/app.h"

int main() { return app_main(); }
