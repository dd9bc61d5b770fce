// CarChoice: what the car choice page shows for one carousel page, without widgets. Page i is
// car i + 1; a car above the player's highest unlocked car is locked, and only an unlocked car
// other than the one in use can be chosen. Choosing stores it as the car the next race creates
// and tells the main page ("SelectCars").
#pragma once

class CarChoice {
public:
    int curCarId = 1;
    bool isCurrent = false;  // the car in use
    bool isLocked = false;

    // The choice at carousel page `page` for the current player.
    static CarChoice AtPage(int page);
    bool CanSelect() const { return !isLocked && !isCurrent; }
    // Makes `curCarId` the car in use; false (nothing changes) when it cannot be chosen.
    bool Select();
};
