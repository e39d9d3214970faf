export declare const floors: readonly (readonly string[])[]
export declare function folderOf(path: string): string | null
export declare function floorViolation(from: string, to: string): string | null
export declare const floorPlanPlugin: object
