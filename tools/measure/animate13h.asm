; A mode 13h picture that changes at every vertical retrace, for measuring
; what an emulator costs to show such a picture: diagonal stripes of all 256
; colours, moved by one colour each frame. Any key returns to DOS.
        org 100h
        mov ax, 0013h
        int 10h
        mov ax, 0A000h
        mov es, ax
        xor bl, bl              ; the frame's first colour
frame:
        mov dx, 03DAh
.inRetrace:
        in al, dx
        test al, 8
        jnz .inRetrace
.untilRetrace:
        in al, dx
        test al, 8
        jz .untilRetrace
        xor di, di
        mov dh, 200             ; lines
        mov bh, bl
.line:
        mov cx, 320
        mov al, bh
.pixel:
        stosb
        inc al
        loop .pixel
        inc bh
        dec dh
        jnz .line
        inc bl
        mov ah, 01h             ; a key waiting?
        int 16h
        jz frame
        xor ah, ah
        int 16h
        mov ax, 0003h
        int 10h
        ret
