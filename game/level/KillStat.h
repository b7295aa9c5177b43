#pragma once

namespace Skivra {

// The kills of one kind of element in a level and what they earned.
struct KillStat {
    int Counter = 0;
    int Exp = 0;
    int Money = 0;

    void Add(int exp, int money) {
        ++Counter;
        Exp += exp;
        Money += money;
    }
};

}  // namespace Skivra
