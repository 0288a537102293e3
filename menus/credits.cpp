// Credits (to be filled in).
#include "menus/credits.h"

CreditPage credit_pages[CREDIT_PAGE_COUNT];
int32_t credit_page = 0;
double credit_arrow_frame = 0.0;

void credits_load() { credits_load_file(CREDIT_DAT_PATH); }
void credits_load_file(const char*) {}
void credits_screen() {}
