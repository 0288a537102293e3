// The credits: nine pages arranged by credit.dat, turned with F/J.
#pragma once
#include <cstdint>

struct CreditItem {
    int32_t x;
    int32_t y;
    int32_t image;     // -1 shows nothing
    int32_t width;
    int32_t height;
    uint8_t page_end;  // 1: the first item no longer on the page
};

constexpr int32_t CREDIT_ITEMS = 24;
constexpr int32_t CREDIT_PAGE_COUNT = 9;

struct CreditPage {
    CreditItem items[CREDIT_ITEMS];
};

extern CreditPage credit_pages[CREDIT_PAGE_COUNT];
extern int32_t credit_page;
extern double credit_arrow_frame;

constexpr const char* CREDIT_DAT_PATH = "./data/credit/credit.dat";

void credits_load();
void credits_load_file(const char* path);
// The credits' frame: the page with its arrows and prompt, then the keys, then the page number,
// which therefore shows a turned page's number in the frame of the key.
void credits_draw();
void credits_step();
void credits_draw_page_number();
