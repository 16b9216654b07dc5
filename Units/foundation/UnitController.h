#pragma once
// Markers of a unit controller's two class methods. Every unit with start-up or shut-down
// work declares a class TUnitController in a namespace named after the unit, with the
// class methods Initialization and Finalization; the program's start-up and shut-down
// call them directly, and nothing reads these markers. They keep the index a unit gives
// its start-up or shut-down step.

class UnitControllerAttribute {
};

class TCommonAttribute : public UnitControllerAttribute {
public:
    explicit TCommonAttribute(int AIndex) : FIndex(AIndex) {}
    int Index() const { return FIndex; }

private:
    int FIndex;
};

class InitAttribute : public TCommonAttribute {
public:
    using TCommonAttribute::TCommonAttribute;
};

class DoneAttribute : public TCommonAttribute {
public:
    using TCommonAttribute::TCommonAttribute;
};
