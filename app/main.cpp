// Program entry of the real game.
#include "app/app.h"
#include "app/settings.h"

int main() {
    settings_use_files(true);
    return app_main();
}
