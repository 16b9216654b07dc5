#pragma once
// The kinds of event the StatisticLeads log records (its Type column, the ordinal): an
// early check-out or a prolongation of a guest's stay. slUndefined stands for any kind in
// the selects; events are recorded with one of the other two.
enum class TStatisticLeadsType { slUndefined, slEarlyCheckout, slProlong };
