// How each of the enemies looks: body plan, colours, head, garb, weapon, extras and the three
// knobs, in roster order.
#include "char_draw.h"
#include "enemy_art.h"

namespace {

// Unpacks a 0xRRGGBB literal into its three bytes for rgb8, taking each byte by shift and mask;
// for example 0x58c848 gives 0x58, 0xc8 and 0x48, that is 88, 200 and 72. Any bits above the low
// 24 are dropped by the masks.
Rgb hx(unsigned v) { return rgb8((v >> 16) & 255, (v >> 8) & 255, v & 255); }

}  // namespace

// clang-format off
const Look LOOKS[] = {
    // Stage 1: meadow and forest
    {BODY_SLIME, hx(0x58c848), hx(0xa8f070), hx(0x2e8030), hx(0x203018), HEAD_NONE, GARB_NONE, WEAPON_NONE, 0, 1, 1, 1},
    {BODY_BAT, hx(0x6a4a8a), hx(0xb888c8), hx(0x3a2050), hx(0xffd040), HEAD_NONE, GARB_NONE, WEAPON_NONE, 0, 1, 1, 1},
    {BODY_BEAST, hx(0x9a8068), hx(0xd8c0a8), hx(0xf0a0a0), hx(0x301010), HEAD_RAT, GARB_NONE, WEAPON_NONE, 0, 0.8, 0.9, 0.6},
    {BODY_SLIME, hx(0x4aa0f0), hx(0xa0e0ff), hx(0x2060b0), hx(0x102040), HEAD_NONE, GARB_NONE, WEAPON_NONE, X_FROST, 1, 1, 1},
    {BODY_BEAST, hx(0xf0e8dc), hx(0xffd0d8), hx(0xf0c050), hx(0x902030), HEAD_RABBIT, GARB_NONE, WEAPON_NONE, X_HORN_ONE, 0.8, 1.1, 0.7},
    {BODY_HUMANOID, hx(0x7ab048), hx(0x8a6038), hx(0xc8c8c8), hx(0xffe040), HEAD_GOBLIN, GARB_LEATHER, WEAPON_DAGGER, 0, 0.8, 0.9, 0.8},
    {BODY_MUSHROOM, hx(0xd83838), hx(0xf4e8d0), hx(0xffffff), hx(0x201010), HEAD_NONE, GARB_NONE, WEAPON_NONE, 0, 1, 1, 1},
    {BODY_BEAST, hx(0x7a5030), hx(0xb08060), hx(0xf0f0e0), hx(0xff4020), HEAD_BOAR, GARB_NONE, WEAPON_NONE, X_MANE, 1, 1.3, 0.7},
    {BODY_WISP, hx(0xff8020), hx(0xffe070), hx(0xff3010), hx(0xfff8d0), HEAD_NONE, GARB_NONE, WEAPON_NONE, X_FLAME, 1, 1, 1},
    {BODY_BEAST, hx(0x8890a0), hx(0xd0d4dc), hx(0x505868), hx(0xffc020), HEAD_WOLF, GARB_NONE, WEAPON_NONE, 0, 1, 1, 1},
    {BODY_HUMANOID, hx(0x6a9a3a), hx(0x8a4a28), hx(0xe0b030), hx(0xff3020), HEAD_GOBLIN, GARB_LEATHER, WEAPON_CLUB, X_CROWN | X_CAPE | X_BELLY, 1, 1.4, 1},
    // Stage 2: caves and the dead
    {BODY_HUMANOID, hx(0xe8e0c8), hx(0x706050), hx(0x9a8a70), hx(0xff4030), HEAD_SKULL, GARB_BONES, WEAPON_SWORD, X_SHIELD, 1, 0.8, 1},
    {BODY_HUMANOID, hx(0x8aa080), hx(0x5a5070), hx(0x704040), hx(0xf0f080), HEAD_ZOMBIE, GARB_RAGS, WEAPON_CLAWS, X_HUNCH, 1, 1, 1},
    {BODY_SPIDER, hx(0x3a3048), hx(0x6a5080), hx(0xd03040), hx(0xff3030), HEAD_NONE, GARB_NONE, WEAPON_NONE, 0, 1, 1, 1},
    {BODY_HUMANOID, hx(0x6a8a98), hx(0x6a5038), hx(0x8a7a60), hx(0xffb020), HEAD_BRUTE, GARB_LOIN, WEAPON_CLUB, X_HUNCH | X_BELLY, 1.1, 1.6, 1.1},
    {BODY_HUMANOID, hx(0xe0b090), hx(0x6a4a30), hx(0xc03030), hx(0x302020), HEAD_BANDIT, GARB_LEATHER, WEAPON_SWORD, X_CAPE, 1, 1, 1},
    {BODY_WISP, hx(0xc8e0f8), hx(0xf0f8ff), hx(0x7090c0), hx(0x203050), HEAD_NONE, GARB_NONE, WEAPON_NONE, 0, 1, 1, 1},
    {BODY_HUMANOID, hx(0x5a3a8a), hx(0x2a1a48), hx(0xe0b040), hx(0xff60ff), HEAD_HOOD, GARB_ROBE, WEAPON_STAFF, 0, 1, 1, 1},
    {BODY_MIMIC, hx(0x8a5a30), hx(0xc8a040), hx(0xd04060), hx(0xffe040), HEAD_NONE, GARB_NONE, WEAPON_NONE, 0, 1, 1, 1},
    {BODY_HUMANOID, hx(0x8a8c90), hx(0x6a6c72), hx(0x505258), hx(0xff5020), HEAD_GARGOYLE, GARB_STONE, WEAPON_CLAWS, X_BAT_WINGS | X_HUNCH | X_HORNS | X_TAIL, 0.9, 1.3, 1},
    {BODY_HUMANOID, hx(0x303048), hx(0x1a1a2a), hx(0x80c0ff), hx(0x80e0ff), HEAD_HOOD, GARB_CLOAK, WEAPON_CLAWS, X_FLOAT | X_SPARK, 1, 1, 1.1},
    {BODY_HUMANOID, hx(0xe8e0c8), hx(0x3a3a48), hx(0xa02828), hx(0xff3020), HEAD_SKULL, GARB_ARMOUR, WEAPON_GREATSWORD, X_CAPE | X_HORNS | X_AURA, 1.1, 1.3, 1.1},
    // Stage 3: elementals and beasts
    {BODY_HUMANOID, hx(0x90d0f0), hx(0xd8f4ff), hx(0x4080c0), hx(0x40f0ff), HEAD_GOLEM, GARB_STONE, WEAPON_FISTS, X_SPIKES | X_FROST, 1, 1.7, 1.1},
    {BODY_BEAST, hx(0xe05020), hx(0xf0c040), hx(0x802010), hx(0xfff060), HEAD_SALAMANDER, GARB_NONE, WEAPON_NONE, X_FLAME | X_SPIKES, 1, 0.9, 0.5},
    {BODY_HUMANOID, hx(0x40a0a0), hx(0xe0c8a8), hx(0xf0e040), hx(0xffff80), HEAD_HARPY, GARB_NONE, WEAPON_CLAWS, X_FEATHER_WINGS | X_SPARK, 0.9, 0.9, 0.9},
    {BODY_HUMANOID, hx(0x707880), hx(0x585e66), hx(0xc07030), hx(0xff9020), HEAD_GOLEM, GARB_ARMOUR, WEAPON_FISTS, X_GLOW_CRACKS, 1.1, 1.7, 1.1},
    {BODY_BEAST, hx(0xd8e8f8), hx(0xffffff), hx(0x80b0e0), hx(0x40d0ff), HEAD_WOLF, GARB_NONE, WEAPON_NONE, X_FROST | X_SPIKES, 1, 1.05, 1.05},
    {BODY_HUMANOID, hx(0x4a9a50), hx(0xd8d090), hx(0x906040), hx(0xffd020), HEAD_LIZARD, GARB_LEATHER, WEAPON_SPEAR, X_TAIL | X_SHIELD, 1, 1, 1},
    {BODY_BIRD, hx(0x3050c0), hx(0xf0e040), hx(0xffffff), hx(0xffff80), HEAD_NONE, GARB_NONE, WEAPON_NONE, X_SPARK, 1, 1, 1},
    {BODY_HUMANOID, hx(0xc0906a), hx(0x7a5a38), hx(0x908070), hx(0xff3020), HEAD_BRUTE, GARB_LOIN, WEAPON_CLUB, X_BELLY | X_HORN_ONE, 1.1, 1.8, 1.1},
    {BODY_SLIME, hx(0x702018), hx(0xffa020), hx(0x401010), hx(0xc01810), HEAD_NONE, GARB_NONE, WEAPON_NONE, X_GLOW_CRACKS | X_FLAME, 1, 1.1, 1},
    {BODY_BEETLE, hx(0x402868), hx(0x70f0f0), hx(0xc080ff), hx(0x80ffff), HEAD_NONE, GARB_NONE, WEAPON_NONE, X_SPIKES, 1, 1, 1},
    {BODY_DRAGON, hx(0x4a8a48), hx(0xd8d090), hx(0x2a5030), hx(0xffd020), HEAD_NONE, GARB_NONE, WEAPON_NONE, 0, 1, 1, 0},
    {BODY_SERPENT, hx(0x2a8a98), hx(0xb0e8d0), hx(0x205070), hx(0xffe040), HEAD_NONE, GARB_NONE, WEAPON_NONE, X_SPIKES, 1, 1, 1},
    {BODY_HUMANOID, hx(0x7a4a2a), hx(0x503020), hx(0xd0c8b0), hx(0xff3020), HEAD_BULL, GARB_LOIN, WEAPON_AXE, X_BIG_HORNS | X_AURA, 1.2, 1.7, 1.15},
    // Stage 4: demons and dragons
    {BODY_HUMANOID, hx(0xd83a30), hx(0x401818), hx(0xf0c040), hx(0xffe040), HEAD_IMP, GARB_LOIN, WEAPON_TRIDENT, X_BAT_WINGS | X_TAIL | X_HORNS, 0.7, 0.9, 0.9},
    {BODY_BEAST, hx(0x2a2228), hx(0x4a3a40), hx(0xff5010), hx(0xff4010), HEAD_WOLF, GARB_NONE, WEAPON_NONE, X_FLAME | X_MANE | X_SPIKES, 1, 1.05, 1.05},
    {BODY_HUMANOID, hx(0x2a2a38), hx(0x5a3a80), hx(0x9060c0), hx(0xff40ff), HEAD_HELM, GARB_ARMOUR, WEAPON_SWORD, X_CAPE | X_HORNS | X_SHIELD, 1.1, 1.2, 1},
    {BODY_HUMANOID, hx(0xd8d0b8), hx(0x3a2a58), hx(0xf0c040), hx(0x60ff90), HEAD_SKULL, GARB_ROBE, WEAPON_STAFF, X_CROWN | X_FLOAT | X_AURA, 1.1, 1, 1},
    {BODY_HUMANOID, hx(0x9a2a22), hx(0x5a2020), hx(0x302020), hx(0xffe040), HEAD_DEMON, GARB_LOIN, WEAPON_CLAWS, X_BAT_WINGS | X_HORNS | X_TAIL | X_SPARK, 1.1, 1.4, 1.1},
    {BODY_BEAST, hx(0xc89040), hx(0x8a5020), hx(0x5a8a48), hx(0xff3020), HEAD_LION, GARB_NONE, WEAPON_NONE, X_MANE | X_BAT_WINGS | X_SNAKE_TAIL | X_BIG_HORNS, 1, 1.2, 1},
    {BODY_HUMANOID, hx(0x201c28), hx(0x0e0c14), hx(0xc8c8d8), hx(0xff2020), HEAD_HOOD, GARB_CLOAK, WEAPON_SCYTHE, X_FLOAT | X_AURA, 1.1, 1.1, 1.1},
    {BODY_BEAST, hx(0x6a3a8a), hx(0x9a70b0), hx(0xe8d8b0), hx(0xff4020), HEAD_BEHEMOTH, GARB_NONE, WEAPON_NONE, X_BIG_HORNS | X_SPIKES | X_MANE, 1, 1.5, 0.85},
    {BODY_HUMANOID, hx(0x6a2a7a), hx(0x5a4672), hx(0xf0b030), hx(0xffe060), HEAD_DEMON, GARB_ARMOUR, WEAPON_GREATSWORD, X_BAT_WINGS | X_BIG_HORNS | X_TAIL | X_FLAME | X_SPARK, 1.2, 1.4, 1.1},
    {BODY_DRAGON, hx(0x2a2830), hx(0xb03a28), hx(0x5a5060), hx(0xff4020), HEAD_NONE, GARB_NONE, WEAPON_NONE, X_FLAME | X_HORNS, 1.3, 1.3, 1},
    {BODY_HUMANOID, hx(0xf0dcc8), hx(0x282030), hx(0xc0a050), hx(0xc02040), HEAD_ANGEL, GARB_ARMOUR, WEAPON_SWORD, X_FEATHER_WINGS | X_HALO | X_AURA, 1.1, 1, 1},
    {BODY_HUMANOID, hx(0x8a2030), hx(0x4a3a4c), hx(0xf0c040), hx(0xffe040), HEAD_DEMON, GARB_ARMOUR, WEAPON_GREATSWORD, X_BAT_WINGS | X_BIG_HORNS | X_CROWN | X_CAPE | X_AURA | X_FLAME | X_TAIL, 1.3, 1.6, 1.15},
};
// clang-format on
