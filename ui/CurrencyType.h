// The two currencies that fly into the currency bar.
#pragma once

enum class CurrencyType { Diamond = 0, Money = 1 };
