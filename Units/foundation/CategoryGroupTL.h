#pragma once
// The kinds of category group (stored as their code): what a group of categories
// qualifies (sales, cleaning, instructors, halls, wares, online properties ...).

enum class TCategoryGroupType {
    cgtUnknown,
    cgtSales,
    cgtCleaning,
    cgtStaff,
    cgtInstructor,
    cgtStudent,
    cgtNewStudent,
    cgtHall,
    cgtWare,
    cgtSecondInstructor,
    cgtThirdInstructor,
    cqtFirstInstructExternal,
    cgtSecondInstructorExternal,
    cgtThirdInstructorExternal,
    cgtApproved,
    cgtHotelProperties,
    cgtProductTypeProperties,
    cgtRoomTypeProperties,
    cgtDiscount,
    cgtMaintenance,
};
